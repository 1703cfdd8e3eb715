#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace veska::test {

// The raw network label printer of veska-sim (its path given): every job it receives is a
// file of a folder of its own.
class ImpressoraSimulada {
  public:
    explicit ImpressoraSimulada(const QString& simulador) {
        processo_.start(simulador,
                        {"printer", "--listen", "127.0.0.1:0", "--out", pasta_.path() + "/jobs"});
        processo_.waitForReadyRead(kEsperaMs);
        // "printer on 127.0.0.1:PORT keeping jobs in DIR"
        const QString linha = QString::fromUtf8(processo_.readLine());
        porta_ = "tcp://127.0.0.1:" + linha.section(' ', 2, 2).section(':', 1);
    }
    ~ImpressoraSimulada() {
        processo_.kill();
        processo_.waitForFinished(kEsperaMs);
    }
    ImpressoraSimulada(const ImpressoraSimulada&) = delete;
    ImpressoraSimulada& operator=(const ImpressoraSimulada&) = delete;

    const QString& porta() const { return porta_; }
    // The jobs kept so far, in the order they came.
    QStringList trabalhos() const {
        QStringList textos;
        const QDir dir(pasta_.path() + "/jobs");
        for (const QString& nome : dir.entryList({"*.zpl"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nome));
            if (f.open(QIODevice::ReadOnly)) textos << QString::fromLatin1(f.readAll());
        }
        return textos;
    }

  private:
    static constexpr int kEsperaMs = 15000;
    QTemporaryDir pasta_;
    QProcess processo_;
    QString porta_;
};

}  // namespace veska::test
