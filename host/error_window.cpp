#include "error_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <string>

#include "host/accounting_inconsistencies.h"
#include "host/window_style.h"
#include "platform/db/query.h"
#include "platform/ui/dialog_service.h"

namespace veska::host {
namespace {

constexpr const char* kGravaInconsistencia =
    "BEGIN"
    "  VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
    "END;";
constexpr const char* kZeraInconsistencia =
    "BEGIN"
    "  VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
    "  DELETE VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO;"
    "END;";

void execBlock(const char* block) {
    db::Query q;
    q.setSql(block);
    q.exec();
}

void showInconsistencies() {
    TF_ProcessarContabilizacaoInconsistencia window;
    window.reopenList();
    if (window.hasRows()) ui::dialogs().execModal(window);
}

// The accounting the database recorded is shown and then forgotten, whatever the showing did.
void showAndForgetInconsistencies() {
    try {
        showInconsistencies();
    } catch (...) {
        execBlock(kZeraInconsistencia);
        throw;
    }
    execBlock(kZeraInconsistencia);
}

// The readable text of a raw error. This runs in the last handler of all, so when the
// database cannot answer, the raw text is shown as it is rather than nothing.
QString readableMessage(const QString& rawText) {
    try {
        db::Query q;
        q.setSql("select veska.pkg_erro.mensagem_erro(:1) mensagem from dual");
        q.setString("1", rawText.toStdString());
        q.open();
        return QString::fromStdString(q.fieldByName("mensagem").asString());
    } catch (const std::exception&) {
        return rawText;
    }
}

// The lines of a text as a memo takes them: any kind of line break ends a line, and a
// break at the very end opens no further line.
QStringList linesOf(const QString& text) {
    static const QRegularExpression lineBreak("\r\n|\r|\n");
    QStringList lines = text.split(lineBreak);
    if (lines.back().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace

TF_Erro::TF_Erro(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      Image2(new QLabel(this)),
      Memo1(new QPlainTextEdit(this)),
      SpeedButton1(new QPushButton(this)),
      PopupMenu1(new QMenu(this)),
      CopiarInformacoesTecnicas(new QAction(this)),
      Fechar(new QAction(this)) {
    setObjectName("TF_Erro");
    setFixedSize(479, 208);
    build();
    retranslate();
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Fechar, &QAction::triggered, this, &QDialog::accept);
    connect(CopiarInformacoesTecnicas, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(InformacoesTecnicas()); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });
}

void TF_Erro::build() {
    setBackgroundColor(*this, Qt::white);
    Image2->setObjectName("Image2");
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image2->setGeometry(24, 16, 48, 48);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setGeometry(150, 40, 305, 90);
    setTextColor(*Memo1, kNavy);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setFlat(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setFont(styledFont(font().family(), true));
    setTextColor(*SpeedButton1, kNavy);
    SpeedButton1->setGeometry(355, 160, 100, 28);
    PopupMenu1->setObjectName("PopupMenu1");
    Fechar->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    PopupMenu1->addAction(CopiarInformacoesTecnicas);
    PopupMenu1->addAction(Fechar);
    addAction(Fechar);  // its shortcut works while the menu is closed
}

void TF_Erro::retranslate() {
    setWindowTitle(QCoreApplication::translate("veska", "Mensagem"));
    SpeedButton1->setText(QCoreApplication::translate("veska", "&OK"));
    CopiarInformacoesTecnicas->setText(
        QCoreApplication::translate("veska", "Copiar informações técnicas"));
    Fechar->setText(QCoreApplication::translate("veska", "Fechar"));
}

void TF_Erro::Translate(const std::exception& error) {
    const QString rawText = QString::fromUtf8(error.what());
    if (!rawText.contains(QStringLiteral("CTB_ONLINE"), Qt::CaseSensitive))
        return ShowError(rawText);
    // Nothing was recorded, so there is nothing to list or forget; a failure raised from
    // here would vanish in the last handler of all, so the operator is shown it instead.
    try {
        execBlock(kGravaInconsistencia);
    } catch (const std::exception& failure) {
        return ShowError(QString::fromUtf8(failure.what()));
    }
    showAndForgetInconsistencies();
}

void TF_Erro::ShowError(const QString& rawText) {
    sMensagemTecnica = rawText;
    Memo1->setPlainText(linesOf(readableMessage(rawText)).join('\n'));
    ui::dialogs().execModal(*this);
}

QString TF_Erro::InformacoesTecnicas() const {
    QStringList lines{QStringLiteral("****** Mensagem Exibida ******")};
    lines << linesOf(Memo1->toPlainText()) << QString()
          << QStringLiteral("****** Mensagem Técnica ******") << linesOf(sMensagemTecnica);
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The background picture: white, a navy frame and a pale band behind the icon.
void TF_Erro::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    QLinearGradient band(0, 0, 130, 0);
    band.setColorAt(0, QColor(214, 224, 245));
    band.setColorAt(1, Qt::white);
    painter.fillRect(0, 0, 130, height(), band);
    painter.setPen(kNavy);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TF_Erro::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

}  // namespace veska::host
