#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <vector>

// ZPL text split into its commands, and the comma-separated parameters of one command.
namespace veska::labels::zpl {

struct Command {
    char prefix = '^';  // '^' format command, '~' control command
    QByteArray name;    // "FO", "BC", "A" (a font, named by the first parameter character), "A@"
    QByteArray params;  // everything up to the next command, line breaks removed

    QString text() const { return QChar(prefix) + QString::fromLatin1(name); }  // "^FO"
};

// Every command of the text in order. Field data (^FD, ^FX) runs up to the next '^', so a
// '~' inside it stays data; other commands end at either prefix. Bytes before the first
// prefix are dropped.
std::vector<Command> splitCommands(QByteArrayView text);

// The parameters of a command, each read with a default for an empty or missing one and
// kept within bounds, so that no value from a label can grow a drawing without limit.
class Params {
  public:
    explicit Params(const QByteArray& params);
    int integer(int index, int fallback, int low, int high) const;
    double number(int index, double fallback, double low, double high) const;
    char letter(int index, char fallback) const;  // upper case
    QByteArray text(int index) const;
    int count() const { return static_cast<int>(parts_.size()); }

  private:
    QList<QByteArray> parts_;
};

}  // namespace veska::labels::zpl
