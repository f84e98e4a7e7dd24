#pragma once
// The serial link as the window holds it: the core's SerialLink operations, and the two signals
// by which the port's bytes and the loss of its device reach the window's thread. Each platform
// has its own link (over Qt Serial Port on POSIX systems, over the Win32 port on Windows), and
// createSerialLink makes the one this build has, so that nothing above it asks which.

#include "SerialLink.h"

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

class SerialLinkObject : public QObject, public uego::SerialLink
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // Bytes read from the port, in the order they came, and when they were read: milliseconds
    // of the steady clock (uego::platform::steadyMs).
    void bytesArrived(const QByteArray &data, qint64 atMs);
    // The device under the open port went away, and the port has been closed.
    void portLost();
};

// This platform's link, owned by `parent`.
SerialLinkObject *createSerialLink(QObject *parent);
