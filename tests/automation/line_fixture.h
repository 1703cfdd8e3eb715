#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "automation/queued_box_source.h"
#include "automation/reading_thread.h"
#include "platform/io/frame_queue.h"
#include "tests/support/printer_simulator.h"
#include "tests/support/suite_fixture.h"

namespace veska::automation {

// Demo automated lines: 11 Asuan, 12 Aplipack, 13 Torfresma, 14 serial reader and scale.
constexpr int kAsuan = 11;
constexpr int kAplipack = 12;

// The demo plant with the fixture's user on the automated lines, the printer simulator as the
// workstation's label printer, and a reading thread fed in process: each PLC string goes
// into a frame queue and each answer is kept.
class LinhaAutomatica : public ::testing::Test {
  protected:
    explicit LinhaAutomatica(db::dialect::Target banco = db::dialect::Target::Sqlite);
    ~LinhaAutomatica() override;

    // Starts the thread as the window would for `linha` selected.
    void inicia(int linha);
    void para();
    // Sends a PLC string and waits for its answer.
    QString envia(const QString& plc);
    // A new pre-label of `produto` (sequencial) on `linha`; its id.
    qint64 preEtiqueta(int linha, int produto);
    static QString plc(const std::string& produto, qint64 preEtiqueta, const std::string& pecas,
                       int gramas);

    void sql(const std::string& comando) const { suite.db().execute(comando); }
    std::string valor(const std::string& select) const;
    int conta(const std::string& tabelaECondicao) const;

    const db::dialect::Target banco;
    test::SuiteFixture suite;
    test::ImpressoraSimulada impressora{VESKA_SIM_PATH};
    QString portaImpressora;
    std::vector<std::string> erros;  // errors that reached the application's handler

  private:
    io::FrameQueue fila_;
    std::mutex mutex_;
    std::vector<QString> respostas_;
    std::unique_ptr<FonteFila> fonte_;
    std::unique_ptr<TThreadLeitura> thread_;
    std::atomic<bool> terminou_ = false;
};

}  // namespace veska::automation
