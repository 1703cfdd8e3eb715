#pragma once

#include <QImage>
#include <atomic>
#include <memory>

#include "automation/box_source.h"
#include "automation/reading_thread.h"
#include "forms/global_form.h"
#include "platform/db/query.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace veska::automation {

// The supervisor's window of an automated line: the line (or all lines), the production
// date and the workstation, start and stop of the reading thread, and the grid of the day's
// automation records coloured by error.
//
// The link of a line is kept while the process runs: the 25-minute restart replaces only the
// thread, so that no queued box and no peer's connection is lost.
class TF_ProducaoAutomatizada : public forms::TF_Global_Form5 {
    Q_OBJECT

  public:
    explicit TF_ProducaoAutomatizada(QWidget* parent = nullptr);
    ~TF_ProducaoAutomatizada() override;

    db::Query Q_Empresa;
    db::Query Q_Parametros;
    db::Query Q_ParametrosProducao;
    db::Query Q_Processo;
    db::Query MainTable;

    QComboBox* DBLookupComboBox1;
    QDateEdit* cxDateEdit1;
    QLineEdit* edtestacao;
    QLineEdit* edtprogresso;
    QFrame* pnInicio;
    QPushButton* btnInicio;
    QPushButton* btnatualizar;
    QPushButton* btnTabelaErros;
    QTableWidget* cxGrid1;
    QTimer* TimerThread;
    QString bibliotecaOpc;  // the OPC client library of Asuan lines, beside the host

    bool vErroThread = false;
    bool vReiniciaThread = false;

    void FormShow();
    void Q_EmpresaAfterScroll();
    void HabilitarInicio();
    void btnInicioClick();
    void AlternarProcesso(int iniciar);
    void TimerThreadTimer();
    void ExecutarDepoisThread();
    void btnatualizarClick();
    void btnTabelaErrosClick();
    // Asks a running thread to stop and waits for it, serving its window-thread steps.
    void FormClose();

    bool threadAtiva() const { return thread_ != nullptr; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void montaTela();
    void abreLinhas();
    void posicionaLinha();
    void criaThread();
    bool criaLink();
    void iniciaThread();
    void pinta(const QColor& cor);
    void preencheGrade();
    void mostraStatus(const QString& texto);

    std::unique_ptr<FonteCaixas> link_;
    std::unique_ptr<TThreadLeitura> thread_;
    std::shared_ptr<std::atomic<bool>> terminou_;
    bool reiniciando_ = false;  // the timer asked for a new thread once this one ends
    bool mostrada_ = false;
    QImage logotipo_;  // the company's, for the error table
};

}  // namespace veska::automation
