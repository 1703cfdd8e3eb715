/*
 * Reads and rewrites the one-line file that holds the print port, throwing std::runtime_error when
 * an existing file cannot be read or the new one cannot be written.
 */
#include "print_port_file.h"

#include <QFile>
#include <stdexcept>

namespace veska::devices {

QStringList PortasImpressaoOferecidas() {
    return {"PRN", "TSPRN", "LPT1", "LPT2", "LPT3", "LPT4", "COM1", "COM2", "COM3", "COM4"};
}

std::optional<QString> LePortaImpressao(const QString& arquivo) {
    QFile file(arquivo);
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + arquivo.toStdString());
    const QString linha = QString::fromLocal8Bit(file.readLine());
    // Skips the seven characters of "[PORTA]" without checking them; "[PORTA] LPT1" gives "LPT1".
    // A shorter line gives an empty text, not nullopt.
    return linha.mid(7).trimmed();
}

void GravaPortaImpressao(const QString& porta, const QString& arquivo) {
    QFile::remove(arquivo);
    QFile file(arquivo);
    if (!file.open(QIODevice::WriteOnly) || file.write(("[PORTA] " + porta).toLocal8Bit()) < 0)
        throw std::runtime_error("cannot write " + arquivo.toStdString());
}

}  // namespace veska::devices
