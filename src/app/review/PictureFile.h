#pragma once
// Pictures of a reviewed log written to a file: PNG or JPEG, the failure said in the system's
// words.

#include <QByteArray>
#include <QImage>
#include <QString>

// Whether this build of Qt can write pictures of `format` ("png", "jpeg"): JPEG needs Qt's
// jpeg image plugin, which a Qt built without libjpeg lacks.
bool canWritePictures(const QByteArray &format);

// Writes `picture` to `path` as `format`. Empty when written; otherwise why not, as the
// system says it ("no such file or directory", "read-only file system", ...). A file left
// half written is removed.
QString writePicture(const QImage &picture, const QString &path, const QByteArray &format);
