#include "PictureFile.h"

#include "CoreText.h"
#include "platform/FileErrors.h"
#include "platform/OutputFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace {

QString causeOf(int error)
{
    return fromCore(uego::platform::describeFileError(error).cause);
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
    // The file through the platform's own calls, so that a failure is worded as every other
    // failure of a file is (describeFileError).
    const std::string target = toCore(path);
    uego::platform::OutputFile file;
    int error = file.create(target);
    if (error != 0)
        return causeOf(error);
    std::size_t written = 0;
    error = file.write(bytes.constData(), static_cast<std::size_t>(bytes.size()), written);
    const int closeError = file.close();
    if (error == 0)
        error = closeError;
    if (error == 0)
        return {};
    const QString cause = causeOf(error);
    // Only a plain file is removed: never a device such as /dev/full, a pipe or a socket.
    if (QFileInfo(path).isFile() && !QFileInfo(path).isSymLink())
        QFile::remove(path);
    return cause;
}
