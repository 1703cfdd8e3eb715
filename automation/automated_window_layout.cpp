// The automated production window's controls and its grid of the day's records.
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "automation/automated_window.h"
#include "automation/error_table.h"
#include "automation/row_colours.h"
#include "forms/preview_window.h"
#include "host/session_helpers.h"
#include "labels/number_picture.h"

namespace veska::automation {
namespace {

// One grid column: its heading, the MainTable field it shows and whether that field is a weight.
// The field must exist in MainTable, because preencheGrade looks it up by name for each record.
struct Coluna {
    const char* titulo;
    const char* campo;
    bool peso = false;
};

// Headings and cells both walk this array by index, so its order is the order on screen and moving
// a row moves heading and data together.
const Coluna kColunas[] = {
    {"Registro", "DATA_CRIACAO"},
    {"Serial", "ID_PRE_ETIQUETA"},
    {"Produto", "CODIGO_PRODUTO"},
    {"Descrição", "DESCPRODUTO"},
    {"Peso Bruto", "PESO", true},
    {"Tara", "TARA", true},
    {"Peso Liquido", "PESO_LIQUIDO", true},
    {"Qtd", "QTD_PECAS"},
    {"OP", "OP"},
    {"Número", "NUMERO_CAIXA"},
    {"Mensagem", "MENSAGEM"},
};

// Turns a field value into cell text. Null gives an empty cell, weights and the creation time get
// their own formats, and the rest use the variant's own text.
QString texto(const db::Variant& v, const Coluna& c) {
    if (v.isNull()) return {};
    if (c.peso)
        return QString::fromStdString(labels::formataNumero(v.toDouble(), ",0.000;-,0.000"));
    // Building a std::string makes this compare characters; two const char pointers would compare
    // addresses.
    if (std::string(c.campo) == "DATA_CRIACAO") {
        const auto p = v.toDateTime().decode();
        // Without an AM/PM marker hh counts 24 hours, so five past two in the afternoon shows as
        // 14:05:00. Fractions of a second are dropped.
        return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second))
            .toString("dd/MM/yyyy hh:mm:ss");
    }
    return QString::fromStdString(v.toString());
}

QLabel* rotulo(const char* t, QWidget* pai) {
    return new QLabel(QString::fromUtf8(t), pai);
}

}  // namespace

// Builds the window top to bottom: controls, grid, legend. Panel_Client and its layout must
// already exist, and this must run before preencheGrade, which uses cxGrid1. Qt parents own the
// widgets, so nothing is deleted by hand.
void TF_ProducaoAutomatizada::montaTela() {
    auto* topo = new QHBoxLayout;
    DBLookupComboBox1 = new QComboBox(Panel_Client);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setMinimumWidth(260);
    cxDateEdit1 = new QDateEdit(Panel_Client);
    cxDateEdit1->setObjectName("cxDateEdit1");
    cxDateEdit1->setCalendarPopup(true);
    cxDateEdit1->setFont(QFont("Tahoma", 14));
    edtestacao = new QLineEdit(Panel_Client);
    edtestacao->setObjectName("edtestacao");
    edtestacao->setEnabled(false);
    edtprogresso = new QLineEdit(QStringLiteral("Parado"), Panel_Client);
    edtprogresso->setObjectName("edtprogresso");
    edtprogresso->setReadOnly(true);
    pnInicio = new QFrame(Panel_Client);
    pnInicio->setObjectName("pnInicio");
    pnInicio->setAutoFillBackground(true);
    btnInicio = new QPushButton(QStringLiteral("Iniciar"), pnInicio);
    btnInicio->setObjectName("btnInicio");
    btnInicio->setFlat(true);
    // A flat button normally leaves its background unpainted, so without auto fill a palette
    // colour would not show.
    btnInicio->setAutoFillBackground(true);
    QFont fonte("Tahoma", 14, QFont::Bold);
    btnInicio->setFont(fonte);
    btnInicio->setMinimumSize(140, 40);
    (new QHBoxLayout(pnInicio))->addWidget(btnInicio);
    btnatualizar = new QPushButton(QStringLiteral("Atualizar"), Panel_Client);
    btnatualizar->setObjectName("btnatualizar");
    btnatualizar->setToolTip(QStringLiteral("Atualiza Informações"));
    btnTabelaErros = new QPushButton(QStringLiteral("Erros"), Panel_Client);
    btnTabelaErros->setObjectName("btnTabelaErros");
    btnTabelaErros->setToolTip(QStringLiteral("Tabela de Erros PLC/ERP"));
    // The cast in the first pair fixes the element type as text and QWidget pointer; the other two
    // brace lists convert to it. Inside the loop, texto is the caption and hides the helper
    // function of that name.
    for (auto [texto, campo] : {std::pair{"Linha de Produção", (QWidget*)DBLookupComboBox1},
                                {"Data de Produção", cxDateEdit1},
                                {"Estação de Trabalho", edtestacao}}) {
        topo->addWidget(rotulo(texto, Panel_Client));
        topo->addWidget(campo);
    }
    topo->addWidget(edtprogresso, 1);
    topo->addWidget(pnInicio);
    topo->addWidget(btnatualizar);
    topo->addWidget(btnTabelaErros);
    clientLayout()->addLayout(topo);

    cxGrid1 = new QTableWidget(0, int(std::size(kColunas)), Panel_Client);
    cxGrid1->setObjectName("cxGrid1");
    // Cells are text copies of the records, so an edit here would never reach the database.
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList titulos;
    for (const Coluna& c : kColunas) titulos << QString::fromUtf8(c.titulo);
    cxGrid1->setHorizontalHeaderLabels(titulos);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    clientLayout()->addWidget(cxGrid1, 1);

    auto* legenda = new QHBoxLayout;
    legenda->addWidget(rotulo("Legendas:", Panel_Client));
    for (auto [nome, cor, t] : {std::tuple{"pnERROR_9999", kCorErroGeral, "Erros gerais"},
                                {"pnERROR_0005", kCorCaixaUtilizada, "Caixa já utilizada"}}) {
        auto* painel = rotulo(t, Panel_Client);
        painel->setObjectName(nome);
        // A label does not fill its background by default; without this the Window colour set
        // below would stay invisible.
        painel->setAutoFillBackground(true);
        QPalette p = painel->palette();
        p.setColor(QPalette::Window, cor);
        painel->setPalette(p);
        legenda->addWidget(painel);
    }
    // These two labels are plain text; no key is bound here.
    legenda->addWidget(rotulo("F10", Panel_Client));
    legenda->addWidget(rotulo("- Parar Automação Asuan", Panel_Client));
    legenda->addStretch();
    clientLayout()->addLayout(legenda);
}

// Rebuilds the grid from scratch out of MainTable, which must be open. The row counter advances
// with the cursor, and the cursor is left at the end of the data.
void TF_ProducaoAutomatizada::preencheGrade() {
    cxGrid1->setRowCount(0);
    int linha = 0;
    for (MainTable.first(); !MainTable.eof(); MainTable.next(), ++linha) {
        cxGrid1->insertRow(linha);
        // The colour is worked out once a record from its message and applied to all its cells; an
        // invalid colour leaves the default background.
        const QColor cor =
            corDaMensagem(QString::fromStdString(MainTable.fieldByName("MENSAGEM").asString()));
        for (int c = 0; c < int(std::size(kColunas)); ++c) {
            auto* item = new QTableWidgetItem(
                texto(MainTable.fieldByName(kColunas[c].campo).value(), kColunas[c]));
            if (cor.isValid()) item->setBackground(cor);
            // The table takes ownership of the item. Sorting is not switched on here; with it on,
            // setItem could move the row while it is being filled.
            cxGrid1->setItem(linha, c, item);
        }
    }
}

// The company's logo is read once a window; without one the table prints without it.
void TF_ProducaoAutomatizada::btnTabelaErrosClick() {
    // A missing or undecodable logo leaves logotipo_ null, so the next click tries again.
    if (logotipo_.isNull())
        if (const auto bytes = host::LogotipoEmpresa())
            logotipo_.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                   static_cast<int>(bytes->size()));
    // Declared before the preview, so the report outlives the window that shows it.
    host::TableReport relatorio(relatorioErros(logotipo_));
    forms::TF_Preview preview(this);
    preview.Execute(relatorio);
}

}  // namespace veska::automation
