#include "PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace {

// Qt's text of a file error, as a cause within a sentence: "No space left on device" becomes
// "no space left on device" (Windows' texts lose their full stop too).
QString causeOf(const QFile &file)
{
    QString cause = file.errorString().trimmed();
    while (cause.endsWith(QLatin1Char('.')))
        cause.chop(1);
    if (cause.isEmpty())
        return QStringLiteral("unknown error");
    // An initial capital only: "I/O error" and names keep theirs.
    if (cause.size() > 1 && cause[0].isUpper() && cause[1].isLower())
        cause[0] = cause[0].toLower();
    return cause;
}

} // namespace

bool canWritePictures(const QByteArray &format)
{
    return QImageWriter::supportedImageFormats().contains(format);
}

QString writePicture(const QImage &picture, const QString &path, const QByteArray &format)
{
    // Encoded in memory first: what fails after that is the file, and the file says why.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (format == "jpeg")
            writer.setQuality(90); // the thin plot line stays sharp
        if (!writer.write(picture))
            return writer.errorString();
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return causeOf(file);
    // A write cut short says why only when tried again with the rest.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + done, bytes.size() - done);
        if (count <= 0)
            break;
        done += static_cast<qsizetype>(count);
    }
    const bool written = done == bytes.size() && file.flush();
    QString cause = written ? QString() : causeOf(file);
    file.close();
    if (cause.isEmpty() && file.error() != QFileDevice::NoError)
        cause = causeOf(file);
    // Only a plain file is removed: never a device such as /dev/full, a pipe or a socket.
    if (!cause.isEmpty() && QFileInfo(path).isFile() && !QFileInfo(path).isSymLink())
        file.remove();
    return cause;
}
