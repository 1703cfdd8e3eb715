/*
 * Checks that the printer port is read from the first line of a small file and that saving
 * replaces the whole file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "devices/print_port_file.h"

namespace veska::devices {
namespace {

QByteArray conteudo(const QString& arquivo) {
    QFile file(arquivo);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The port is the first line from its eighth character, trimmed; no file, no port.
TEST(PrintPortFile, ReadsTheFirstLineAfterItsTagAndWritesItAnew) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("PORT.INI");
    EXPECT_FALSE(LePortaImpressao(arquivo).has_value());
    {
        QFile file(arquivo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The padding tests the trimming, and the second line must not be taken for the port.
        file.write("[PORTA]   COM3  \r\n[OUTRA] LPT1\r\n");
    }
    EXPECT_EQ(LePortaImpressao(arquivo), QString("COM3"));
    GravaPortaImpressao("tcp://127.0.0.1:9102", arquivo);
    // The [OUTRA] line is gone and no line end is written.
    EXPECT_EQ(conteudo(arquivo), QByteArray("[PORTA] tcp://127.0.0.1:9102"));
    EXPECT_EQ(LePortaImpressao(arquivo), QString("tcp://127.0.0.1:9102"));
}

}  // namespace
}  // namespace veska::devices
