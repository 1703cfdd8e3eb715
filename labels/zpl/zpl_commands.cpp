/*
 * Cuts raw ZPL into commands and gives typed access to their parameters. splitCommands makes one
 * pass with a shared position that commandName advances past the name, and the rest up to the next
 * prefix becomes the parameters. Params then splits that text at commas, and its numeric readers
 * fall back or clamp.
 */
#include "zpl_commands.h"

#include <algorithm>
#include <cmath>

namespace veska::labels::zpl {
namespace {

bool isPrefix(char c) {
    return c == '^' || c == '~';
}

// Field data and comments keep a '~' as data.
bool runsToCaretOnly(const QByteArray& name) {
    return name == "FD" || name == "FX";
}

QByteArray commandName(QByteArrayView text, qsizetype& at) {
    QByteArray name;
    while (name.size() < 2 && at < text.size()) {
        const char c = text[at];
        if (c == '\r' || c == '\n') {
            // A line break inside a name is skipped, so "F", newline, "O" still reads as "FO".
            ++at;
            continue;
        }
        if (isPrefix(c)) break;
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        ++at;
        // ^A names its font with the next character, which belongs to the parameters.
        if (name == "A" && (at >= text.size() || text[at] != '@')) break;
    }
    return name;
}

}  // namespace

std::vector<Command> splitCommands(QByteArrayView text) {
    std::vector<Command> commands;
    qsizetype at = 0;
    while (at < text.size() && !isPrefix(text[at])) ++at;
    while (at < text.size()) {
        Command command;
        // Consuming the prefix here makes every turn advance, even when two prefixes stand side by
        // side and the name is empty.
        command.prefix = text[at++];
        command.name = commandName(text, at);
        const bool caretOnly = runsToCaretOnly(command.name);
        while (at < text.size() && !(caretOnly ? text[at] == '^' : isPrefix(text[at]))) {
            const char c = text[at++];
            if (c != '\r' && c != '\n') command.params += c;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

Params::Params(const QByteArray& params) : parts_(params.split(',')) {}

QByteArray Params::text(int index) const {
    return index < count() ? parts_[index].trimmed() : QByteArray();
}

double Params::number(int index, double fallback, double low, double high) const {
    bool ok = false;
    const double value = text(index).toDouble(&ok);
    if (!ok || !std::isfinite(value)) return fallback;
    return std::clamp(value, low, high);
}

int Params::integer(int index, int fallback, int low, int high) const {
    return static_cast<int>(std::lround(number(index, fallback, low, high)));
}

char Params::letter(int index, char fallback) const {
    const QByteArray value = text(index);
    return value.isEmpty() ? fallback
                           : static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
}

}  // namespace veska::labels::zpl
