/*
 * Builds the stop window, shows the current stop and records its end and its reason. The stop row
 * must already be open in Q_ControleParadaProducao, and dataInicial set, when the window is shown.
 * Showing it loads the categories; moving the category cursor reloads the reasons, and clicks on
 * the tiles store the two chosen ids. Closing goes through done, which refuses while either id is
 * 0 and otherwise writes the end time and the reason into that same row.
 */
#include "stop_control_window.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "host/session_helpers.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"
#include "stops/elapsed_time.h"
#include "stops/idle_countdown.h"
#include "stops/logoff.h"
#include "stops/stop_statements.h"
#include "stops/stop_tiles.h"

namespace veska::stops {

// A QPointer becomes null by itself when the window is deleted, so test it before use.
QPointer<TF_ControleParadaProducao> F_ControleParadaProducao;

namespace {

constexpr int kDestaqueMs = 150;  // the flash of a clicked tile

QString tr(const char* texto) {
    return QCoreApplication::translate("veska", texto);
}

void aviso(const QString& texto) {
    ui::dialogs().messageBox(ui::MessageKind::Warning, tr("Atenção"), texto, ui::Ok);
}

QLabel* rotulo(QWidget* pai, const char* nome, const char* texto, const char* estilo) {
    auto* r = new QLabel(pai);
    r->setObjectName(nome);
    // A null text leaves the label empty, for values that are filled in when the window is shown.
    if (texto) forms::setSourceText(*r, texto);
    r->setStyleSheet(estilo);
    return r;
}

// The texts of a column over every row, read without moving the cursor.
std::vector<QString> coluna(const db::Query& q, const std::string& nome) {
    // Finds the column by name without regard to case, since the database may return names in
    // another case than the code uses.
    const auto nomes = q.fieldNames();
    std::size_t indice = 0;
    while (indice < nomes.size() &&
           QString::fromStdString(nomes[indice])
                   .compare(QString::fromStdString(nome), Qt::CaseInsensitive) != 0)
        ++indice;
    std::vector<QString> textos;
    for (const auto& linha : q.result().rows)
        textos.push_back(QString::fromStdString(linha.at(indice).toString()));
    return textos;
}

QString dataHora(db::TDateTime t) {
    const auto p = t.decode();
    return QString::asprintf("%02d/%02d/%04d %02d:%02d:%02d", p.day, p.month, p.year, p.hour,
                             p.minute, p.second);
}

// Moves a query's cursor to `linha`, one row at a time as a grid does.
void vaiPara(db::Query& q, int linha) {
    while (q.recNo() < linha && !q.eof()) q.next();
    while (q.recNo() > linha && !q.bof()) q.prior();
}

}  // namespace

TF_ControleParadaProducao::TF_ControleParadaProducao(QWidget* owner)
    : TF_Single_Form5(owner),
      B_Logoff(addButton("B_Logoff", QT_TRANSLATE_NOOP("veska", "&Logoff"),
                         QT_TRANSLATE_NOOP("veska", "Logoff na aplicação"))),
      TimerOcioso(new ContagemOciosa(this)),
      cronoTimer(new QTimer(this)) {
    setWindowFlag(Qt::FramelessWindowHint);
    setObjectName("F_ControleParadaProducao");
    setCaption(QT_TRANSLATE_NOOP("veska", "Controle Parada Produção"));
    forms::setSourceText(*B_Sair, QT_TRANSLATE_NOOP("veska", "&Voltar"),
                         QT_TRANSLATE_NOOP("veska", "Fechar a tela"));
    // Comes before the connections below, because it creates the two grids whose aoClicar is set
    // there.
    criaPainel();
    cronoTimer->setInterval(1000);
    connect(cronoTimer, &QTimer::timeout, this, ui::guarded([this] { cronoTimerTimer(); }));
    connect(TimerOcioso, &ContagemOciosa::timeout, this,
            ui::guarded([this] { TimerOciosoTimer(); }));
    connect(B_Logoff, &QPushButton::clicked, this, ui::guarded([this] { B_LogoffClick(); }));
    DBCtrlGrid1->aoClicar = [this](int linha) { lblDescricaoCategoriaParadaClick(linha); };
    DBCtrlGrid2->aoClicar = [this](int linha) { lblDescricaoMotivoClick(linha); };
    // The statement that applyUpdates needs to write an edited stop row back to the database.
    Q_ControleParadaProducao.setUpdateSql(sql::kUpdControleParadaProducao);
    // Ties the reasons to the category cursor: whichever code moves it, the second list follows.
    Q_CategoriaParada.on(db::DatasetEvent::AfterScroll,
                         [this](db::Query&) { Q_CategoriaParadaAfterScroll(); });
    Q_Parametros.on(db::DatasetEvent::AfterOpen, [this](db::Query&) { Q_ParametrosAfterOpen(); });
}

void TF_ControleParadaProducao::criaPainel() {
    setStyleSheet(
        "QDialog#F_ControleParadaProducao { background: rgb(236, 0, 0); }"
        " QLabel { color: white; }");
    // The tool bar stands on the left, its buttons one above the other: Logoff, then Voltar.
    layout()->removeWidget(Panel_ToolBar);
    Panel_ToolBar->setStyleSheet("background: rgb(140, 0, 0); color: white;");
    // The cast relies on the tool bar having a box layout; another kind of layout would make the
    // calls below invalid.
    auto* barra = static_cast<QBoxLayout*>(ToolBar1->layout());
    barra->setDirection(QBoxLayout::TopToBottom);
    // addButton has already placed Logoff in the bar, so it is taken out and put back at position
    // 0, above Voltar.
    barra->removeWidget(B_Logoff);
    barra->insertWidget(0, B_Logoff);
    for (QPushButton* b : {B_Logoff, B_Sair}) b->setFixedSize(62, 89);

    pnlTitulo =
        rotulo(Panel_Client, "pnlTitulo", QT_TRANSLATE_NOOP("veska", "Estação de Trabalho Parada"),
               "font: 32px Arial;");
    pnlTitulo->setAlignment(Qt::AlignCenter);
    DBCtrlGrid1 = new GradeOpcoes(Panel_Client, "DBCtrlGrid1", "lblDescricaoCategoriaParada", 1,
                                  QSize(196, 82));
    DBCtrlGrid2 =
        new GradeOpcoes(Panel_Client, "DBCtrlGrid2", "lblDescricaoMotivo", 3, QSize(198, 82));
    lblParadoDesde = rotulo(Panel_Client, "lblParadoDesde", nullptr, "font: bold 20px Arial;");
    lblCronometro =
        rotulo(Panel_Client, "lblCronometro", nullptr, "color: yellow; font: bold 37px Arial;");
    // Gives the label a text until the first call of cronoTimerTimer.
    lblCronometro->setText("00:00:00");
    lblCronometro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* desde = new QHBoxLayout;
    desde->addWidget(rotulo(Panel_Client, "lblTituloParadoDesde",
                            QT_TRANSLATE_NOOP("veska", "Parado desde"), "font: 20px Arial;"));
    desde->addWidget(lblParadoDesde);
    desde->addStretch();
    desde->addWidget(lblCronometro);
    auto* direita = new QVBoxLayout;
    direita->addLayout(desde);
    direita->addWidget(DBCtrlGrid2, 1);
    auto* meio = new QHBoxLayout;
    meio->addWidget(DBCtrlGrid1);
    meio->addLayout(direita, 1);

    pnlDadosEstacao = new QWidget(Panel_Client);
    pnlDadosEstacao->setObjectName("pnlDadosEstacao");
    auto* dados = new QHBoxLayout(pnlDadosEstacao);
    // Adds a caption and an empty value label side by side and returns the value label, which
    // showEvent fills from the stop row.
    const auto dado = [&](const char* titulo, const char* nome) {
        dados->addWidget(rotulo(pnlDadosEstacao, "", titulo, "font: 16px Arial;"));
        QLabel* valor = rotulo(pnlDadosEstacao, nome, nullptr, "font: bold 16px Arial;");
        dados->addWidget(valor, 1);
        return valor;
    };
    lblLinhaProducao = dado(QT_TRANSLATE_NOOP("veska", "Linha de Produção"), "lblLinhaProducao");
    lblEstacaoTrabalho =
        dado(QT_TRANSLATE_NOOP("veska", "Estação de Trabalho"), "lblEstacaoTrabalho");
    lblOperador = dado(QT_TRANSLATE_NOOP("veska", "Operador"), "lblOperador");

    auto* conteudo = new QVBoxLayout;
    conteudo->addWidget(pnlTitulo);
    conteudo->addLayout(meio, 1);
    conteudo->addWidget(pnlDadosEstacao);
    auto* linha = new QHBoxLayout;
    linha->addWidget(Panel_ToolBar);
    linha->addLayout(conteudo, 1);
    clientLayout()->addLayout(linha, 1);
}

void TF_ControleParadaProducao::showEvent(QShowEvent* event) {
    TF_Single_Form5::showEvent(event);
    setWindowState(windowState() | Qt::WindowMaximized);
    // The guarded function is called at once, so that a database error is handled here and does
    // not escape into Qt's event delivery.
    ui::guarded([this] {
        const db::Query& p = Q_ControleParadaProducao;
        lblLinhaProducao->setText(
            QString::fromStdString(p.fieldByName("DESCRICAO_LINHA_PRODUCAO").asString()));
        lblEstacaoTrabalho->setText(
            QString::fromStdString(p.fieldByName("DESCRICAO_ESTACAO_TRABALHO").asString()));
        lblOperador->setText(QString::fromStdString(p.fieldByName("OPERADOR").asString()));
        lblParadoDesde->setText(dataHora(p.fieldByName("DATA_HORA_INICIO").asDateTime()));
        Q_CategoriaParada.close();
        Q_CategoriaParada.setSql(sql::kCategoriaParada);
        Q_CategoriaParada.open();  // its after-scroll shows the first category's reasons
        DBCtrlGrid1->preenche(coluna(Q_CategoriaParada, "DESCRICAO"));
        // Opening the list places the cursor on the first category, but that is not a choice: only
        // a click sets this id. The reason's id is cleared by the after-scroll handler.
        vUltimaCategoriaParadaSelecionada = 0;
        // Called once directly, so the right time shows immediately instead of after the timer's
        // first second.
        cronoTimerTimer();
        cronoTimer->start();
    })();
}

// Reloads the reasons for the category under the cursor. The query is closed first because its
// parameter changes.
void TF_ControleParadaProducao::Q_CategoriaParadaAfterScroll() {
    Q_CategoriaParadaMotivo.close();
    Q_CategoriaParadaMotivo.setSql(sql::kCategoriaParadaMotivo);
    // With no categories there is no row to read an id from, so null is passed instead.
    Q_CategoriaParadaMotivo.setVariant(
        "id_categoria_parada", Q_CategoriaParada.isEmpty()
                                   ? db::Variant()
                                   : Q_CategoriaParada.fieldByName("ID_CATEGORIA_PARADA").value());
    Q_CategoriaParadaMotivo.open();
    // The reasons shown belong to another category now: none of them is chosen.
    DBCtrlGrid2->preenche(coluna(Q_CategoriaParadaMotivo, "DESCRICAO"));
    vUltimoMotivoParadaSelecioado = 0;
}

// Marks the tile, moves the cursor to its row and only then reads the id, which would otherwise be
// that of the previous category. The move also reloads the reasons and clears the chosen one; if
// the cursor is already on that row, the chosen reason stays.
void TF_ControleParadaProducao::lblDescricaoCategoriaParadaClick(int linha) {
    DBCtrlGrid1->escolhe(linha);
    efeitoBotoes(*DBCtrlGrid1->rotulo(linha));
    vaiPara(Q_CategoriaParada, linha);
    vUltimaCategoriaParadaSelecionada =
        Q_CategoriaParada.fieldByName("ID_CATEGORIA_PARADA").asFloat();
}

// The counterpart for reasons: the id is read after the cursor has moved. It is the value that
// gravaFimDaParada stores.
void TF_ControleParadaProducao::lblDescricaoMotivoClick(int linha) {
    DBCtrlGrid2->escolhe(linha);
    efeitoBotoes(*DBCtrlGrid2->rotulo(linha));
    vaiPara(Q_CategoriaParadaMotivo, linha);
    vUltimoMotivoParadaSelecioado =
        Q_CategoriaParadaMotivo.fieldByName("ID_CATEGORIA_PARADA_MOTIVO").asFloat();
}

// A short flash in the work-space colour, then the tile shows whether it is the chosen one;
// a timer ends the flash, so the window keeps working meanwhile.
void TF_ControleParadaProducao::efeitoBotoes(QLabel& botao) {
    pintaRotulo(botao, kAreaDeTrabalho);
    // The label is passed as the timer's context, so if it is destroyed within the 150 ms, Qt
    // drops the call and the captured reference is not used.
    QTimer::singleShot(kDestaqueMs, &botao, [&botao] {
        // Reads the property when the flash ends, not when it starts, so a tile that lost the
        // choice in the meantime gets the plain colour.
        pintaRotulo(botao, botao.property(kEscolhido).toBool() ? kAmarelo : kRosaClaro);
    });
}

void TF_ControleParadaProducao::cronoTimerTimer() {
    // Both values are in days, so their difference is too: half a day shows as "12:00:00". The
    // current time comes from the server, which keeps a wrong workstation clock out of the result.
    lblCronometro->setText(tempoDecorrido(host::DataHoraServidor().value - dataInicial.value));
}

// QDialog's accept and reject both end here, so Voltar and Esc meet the same check.
void TF_ControleParadaProducao::done(int resultado) {
    // An id of 0 means nothing has been chosen. Returning without calling the base keeps the
    // window open and the chronometer running.
    if (vUltimaCategoriaParadaSelecionada == 0 || vUltimoMotivoParadaSelecioado == 0) {
        aviso(tr("ATENÇÃO! É obrigatório informar o motivo da parada!"));
        return;
    }
    // A failed write is reported but does not hold the operator: the window closes all the same.
    if (!gravaFimDaParada())
        ui::dialogs().messageBox(ui::MessageKind::Error, tr("Erro"),
                                 tr("Erro ao gravar o motivo da parada!"), ui::Ok);
    cronoTimer->stop();
    TF_Single_Form5::done(resultado);
}

// Writes the end time and the reason into the open stop row and returns false on failure instead
// of throwing, so that done can go on to close the window.
bool TF_ControleParadaProducao::gravaFimDaParada() {
    db::Query& q = Q_ControleParadaProducao;
    try {
        q.edit();
        q.setFieldValue("DATA_HORA_FINAL", host::DataHoraServidor());
        q.setFieldValue("ID_CATEGORIA_PARADA_MOTIVO", vUltimoMotivoParadaSelecioado);
        // post completes the edit in the query, applyUpdates sends it to the database and
        // commitUpdates then clears the pending changes, so the order matters.
        q.post();
        q.applyUpdates();
        q.commitUpdates();
        return true;
    } catch (const std::exception&) {
        // A closed query also tells registraParada to read the open stops again before it inserts
        // the next one.
        q.close();  // the stop stays open in the database; its edit is dropped
        return false;
    }
}

// Leaves without passing through done, so no category or reason is asked for.
void TF_ControleParadaProducao::B_LogoffClick() {
    if (ui::dialogs().messageBox(ui::MessageKind::Warning, tr("Atenção"),
                                 tr("Confirma o Logoff da Aplicação?"),
                                 ui::Yes | ui::No) != ui::Yes)
        return;
    encerraAplicacao();  // the open stop stays open and is shown again at the next start
}

}  // namespace veska::stops
