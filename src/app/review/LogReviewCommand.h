#pragma once
// The review of a data log from the command line: in a window of its own, as a summary on
// standard output, or as a picture (PNG or JPEG) written without a display.

#include "CommandLine.h"

// --review FILE [--compare FILE2] --summary: no Qt application, no display; compared, both
// summaries, each headed by its file's name ("== a.csv =="). Exit status 0, or
// uego::kExitUnreadableLog with the reason on standard error.
int printLogSummary(const uego::CommandLine &commandLine);

// --review FILE [--compare FILE2] --export OUT.png|OUT.jpg [--size WxH]: offscreen unless a
// platform is asked for. Exit status 0; uego::kExitUnreadableLog for a log that cannot be read or a
// picture that cannot be written; uego::kExitBadCommandLine for a format this build cannot write.
int exportLogPicture(int &argc, char **argv, const uego::CommandLine &commandLine);

// --review FILE: the review window alone, once the QApplication exists; returns when it closes,
// 0, or uego::kExitUnreadableLog once the message box about a file that is no log is closed.
int reviewLogInWindow(const uego::CommandLine &commandLine);
