/*
 * Answers 0, the success code, without touching the descriptor or the pending bytes, so IsOpen()
 * stays false.
 */
#include "log/TextLogFile.h"

namespace uego {
TextLogFile::~TextLogFile() = default;
int TextLogFile::Create(const std::string &) { return 0; }
int TextLogFile::Write(std::string_view) { return 0; }
int TextLogFile::Close() { return 0; }
void TextLogFile::Release() {}
int TextLogFile::WriteOut(bool) { return 0; }
} // namespace uego
