#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252 ("ANSI"), the code page of the workstations' printers, serial devices, sockets
// and label files. Text is Unicode inside the library and these bytes outside: text becomes
// bytes, or bytes text, at the moment it crosses a port, a socket or a file.
namespace veska::io {

// A character outside the code page becomes "?" (one for each character, also for those
// written as two UTF-16 units).
QByteArray toAnsi(QStringView text);
// Every byte has a character; the five bytes the code page leaves unassigned become the
// control characters of the same number, as Windows decodes them.
QString fromAnsi(QByteArrayView bytes);

}  // namespace veska::io
