/*
 * Drives Qt's print preview widget from a tool bar, a zoom list and a page box. A report is kept
 * by pointer and painted whenever the viewer asks for its pages, so it must outlive its time in
 * the window. Page turns go through goToPage, and previewChanged then copies the viewer's state
 * back to the page box and the status line. Scroll keys typed in the page box are caught by an
 * event filter and move the viewer's own scroll bar.
 */
#include "preview_window.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include "forms/report.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/guard.h"

namespace veska::forms {
namespace {

// The zoom list in the order of TF_Preview::Zoom; 0 is a fit mode, not a factor.
struct ZoomItem {
    // Source text, translated when the list is filled, so a language change can fill it again.
    const char* text;
    double factor;
};
// Indexed by the combo box position: position 4 is "25%", factor 0.25 and Z25. A new entry needs
// its place in both the table and the enum.
const ZoomItem kZooms[] = {{QT_TRANSLATE_NOOP("veska", "Largura da Página"), 0},
                           {QT_TRANSLATE_NOOP("veska", "Página Inteira"), 0},
                           {QT_TRANSLATE_NOOP("veska", "Tamanho Normal"), 1.0},
                           {"10%", 0.10},
                           {"25%", 0.25},
                           {"50%", 0.50},
                           {"75%", 0.75},
                           {"100%", 1.0},
                           {"150%", 1.5}};

constexpr int kPageSteps = 10;  // Page Up and Page Down scroll by ten steps

}  // namespace

// Members are initialised in the order the class declares them, so Printer exists before ppViewer
// receives it. A printer passed in this way stays the window's to delete.
TF_Preview::TF_Preview(QWidget* parent)
    : BaseWindow(parent,
                 Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                     Qt::WindowCloseButtonHint,
                 QSize(87, 50)),
      B_Sair(addButton("B_Sair", QT_TRANSLATE_NOOP("veska", "&Sair"),
                       QT_TRANSLATE_NOOP("veska", "Fechar a janela"))),
      B_Imprime(addButton("B_Imprime", QT_TRANSLATE_NOOP("veska", "&Imprime"),
                          QT_TRANSLATE_NOOP("veska", "Imprimir o relatório"))),
      B_Primeira(addButton("B_Primeira", nullptr, QT_TRANSLATE_NOOP("veska", "Primeira página"))),
      B_Anterior(addButton("B_Anterior", nullptr, QT_TRANSLATE_NOOP("veska", "Página anterior"))),
      B_Proxima(addButton("B_Proxima", nullptr, QT_TRANSLATE_NOOP("veska", "Próxima página"))),
      B_Ultima(addButton("B_Ultima", nullptr, QT_TRANSLATE_NOOP("veska", "Última página"))),
      edtPagina(new QSpinBox(ToolBar1)),
      cbZoom(new QComboBox(ToolBar1)),
      Printer(new QPrinter(QPrinter::HighResolution)),
      ppViewer(new QPrintPreviewWidget(Printer, Panel_Client)),
      StatusBar(new QLabel(Panel_Client)) {
    setObjectName("TF_Preview");
    setCaption(QT_TRANSLATE_NOOP("veska", "Visualização"));
    buildToolBar();
    ppViewer->setObjectName("ppViewer");
    StatusBar->setObjectName("StatusBar");
    clientLayout()->addWidget(ppViewer, 1);
    clientLayout()->addWidget(StatusBar);
    addPopupItem("Sair1", QT_TRANSLATE_NOOP("veska", "&Sair"), Qt::Key_Escape, B_Sair);
    addPopupItem("Imprime1", QT_TRANSLATE_NOOP("veska", "&Imprime"),
                 QKeySequence(Qt::CTRL | Qt::Key_P), B_Imprime);
    connect(addPopupItem("Paginacao1", QT_TRANSLATE_NOOP("veska", "Paginação"),
                         QKeySequence(Qt::CTRL | Qt::Key_G)),
            &QAction::triggered, edtPagina, [this] { edtPagina->setFocus(); });
    connect(addPopupItem("Zoom1", QT_TRANSLATE_NOOP("veska", "Zoom"),
                         QKeySequence(Qt::CTRL | Qt::Key_Z)),
            &QAction::triggered, cbZoom, [this] { cbZoom->setFocus(); });
    // Without a report the request paints nothing, so the viewer may ask for pages before
    // setReport was called.
    connect(ppViewer, &QPrintPreviewWidget::paintRequested, this,
            ui::guarded([this](QPrinter* printer) {
                if (report_) report_->print(*printer);
            }));
    connect(ppViewer, &QPrintPreviewWidget::previewChanged, this,
            ui::guarded([this] { previewChanged(); }));
    // The viewer tells no page change of its own; its scrolling shows one.
    if (QScrollBar* bar = verticalBar()) {
        connect(bar, &QScrollBar::valueChanged, this, [this] { previewChanged(); });
    }
    resize(900, 700);
}

// Printer has no QObject parent, so it is deleted by hand. Left to its parent panel, ppViewer
// would go only after this body and outlive the printer.
TF_Preview::~TF_Preview() {
    delete ppViewer;  // it paints on the printer until it goes
    delete Printer;
}

void TF_Preview::buildToolBar() {
    B_Primeira->setText("|<");
    B_Anterior->setText("<");
    B_Proxima->setText(">");
    B_Ultima->setText(">|");
    edtPagina->setObjectName("edtPagina");
    // A single page until previewChanged learns the real count.
    edtPagina->setRange(1, 1);
    edtPagina->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Typing 12 does not make 1 the value on the way; the key and focus handlers call
    // interpretText() to take in the finished number.
    edtPagina->setKeyboardTracking(false);
    edtPagina->setMinimumWidth(60);
    setSourceText(*edtPagina, nullptr, QT_TRANSLATE_NOOP("veska", "Ir para a página ..."));
    cbZoom->setObjectName("cbZoom");
    fillZoomList();
    auto* bar = static_cast<QHBoxLayout*>(ToolBar1->layout());
    // Both go in ahead of the layout's last item: with 7 items the page box lands at 6, then, with
    // 8, the zoom list at 7. The cast relies on the tool bar having a QHBoxLayout.
    bar->insertWidget(bar->count() - 1, edtPagina);
    bar->insertWidget(bar->count() - 1, cbZoom);
    edtPagina->installEventFilter(this);
    connect(B_Sair, &QPushButton::clicked, this, &QDialog::close);
    connect(B_Imprime, &QPushButton::clicked, this, ui::guarded([this] { ppViewer->print(); }));
    connect(B_Primeira, &QPushButton::clicked, this, [this] { goToPage(1); });
    connect(B_Anterior, &QPushButton::clicked, this,
            [this] { goToPage(ppViewer->currentPage() - 1); });
    connect(B_Proxima, &QPushButton::clicked, this,
            [this] { goToPage(ppViewer->currentPage() + 1); });
    connect(B_Ultima, &QPushButton::clicked, this, [this] { goToPage(ppViewer->pageCount()); });
    // `activated` comes only from a choice by the user, so the setCurrentIndex in setZoom does not
    // call back here. The focus then returns to the page box, where the scroll keys work.
    connect(cbZoom, &QComboBox::activated, this, [this](int zoom) {
        setZoom(zoom);
        edtPagina->setFocus();
    });
}

void TF_Preview::fillZoomList() {
    // Read before clear(), which resets the index to -1. The first fill finds -1 as well and
    // starts at page width; later ones keep the user's choice.
    const int current = cbZoom->currentIndex();
    cbZoom->clear();
    for (const auto& zoom : kZooms)
        cbZoom->addItem(QCoreApplication::translate("veska", zoom.text));
    cbZoom->setCurrentIndex(current < 0 ? LarguraPagina : current);
}

void TF_Preview::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) fillZoomList();
    BaseWindow::changeEvent(event);
}

// Clearing Executed lets the page box generate the pages once more when it next gets the focus.
void TF_Preview::setReport(Report& report) {
    report_ = &report;
    Executed = false;
    ppViewer->updatePreview();
}

void TF_Preview::Execute(Report& report) {
    setReport(report);
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::dialogs().execModal(*this);
}

// Prints on a printer of its own, so the viewer's Printer keeps its output format and file name.
void TF_Preview::exportPdf(const QString& path) const {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    if (report_) report_->print(pdf);
}

// Starts again at page width on each show event, dropping a zoom chosen earlier.
void TF_Preview::showEvent(QShowEvent* event) {
    BaseWindow::showEvent(event);
    cbZoom->setCurrentIndex(LarguraPagina);
    setZoom(LarguraPagina);
}

// Ignores positions outside the list, such as the -1 of an empty choice. The first two use the
// viewer's fit modes, so their factor 0 is never applied; Z75, position 6, sets 0.75.
void TF_Preview::setZoom(int zoom) {
    if (zoom < 0 || zoom >= int(std::size(kZooms))) return;
    cbZoom->setCurrentIndex(zoom);
    if (zoom == LarguraPagina) {
        ppViewer->fitToWidth();
    } else if (zoom == PaginaInteira) {
        ppViewer->fitInView();
    } else {
        ppViewer->setZoomMode(QPrintPreviewWidget::CustomZoom);
        ppViewer->setZoomFactor(kZooms[zoom].factor);
    }
}

// Ignores a page out of range instead of clamping it, so "<" on page 1 and ">" on the last page do
// nothing.
void TF_Preview::goToPage(int page) {
    if (page >= 1 && page <= ppViewer->pageCount()) ppViewer->setCurrentPage(page);
}

void TF_Preview::previewChanged() {
    const int pages = ppViewer->pageCount();
    // The range must come before the value, which the box clamps: going from 1 page to 12 with
    // page 5 current would otherwise show 1. The max() keeps the range valid while there are no
    // pages.
    edtPagina->setRange(1, std::max(1, pages));
    edtPagina->setValue(ppViewer->currentPage());
    StatusBar->setText(QCoreApplication::translate("veska", "Página %1 de %2")
                           .arg(ppViewer->currentPage())
                           .arg(pages));
}

// Generates the preview on the first focus only; the flag holds until setReport clears it.
void TF_Preview::pageBoxFocused() {
    if (Executed) return;
    ppViewer->updatePreview();
    Executed = true;
}

// The viewer has no accessor for its scroll bar, so the graphics view inside it is looked up.
// Callers must cope with null.
QScrollBar* TF_Preview::verticalBar() const {
    auto* view = ppViewer->findChild<QGraphicsView*>();
    return view ? view->verticalScrollBar() : nullptr;
}

// Negative steps scroll up, and the bar clamps at its ends. With a single step of 20, Page Down
// moves it by 10 × 20 = 200.
void TF_Preview::scrollBy(int steps) {
    if (QScrollBar* bar = verticalBar()) bar->setValue(bar->value() + steps * bar->singleStep());
}

// The viewer lays the pages one under the other, so scrolling past a page's end shows the
// next one; at either end of the scroll range the key turns the page.
bool TF_Preview::pageBoxKey(int key, Qt::KeyboardModifiers modifiers) {
    QScrollBar* bar = verticalBar();
    const bool ctrl = modifiers & Qt::ControlModifier;
    const int page = ppViewer->currentPage();
    // Tested before the scroll bar, so Enter turns the page even when no bar was found.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        edtPagina->interpretText();
        goToPage(edtPagina->value());
    } else if (!bar) {
        return false;
    } else if (key == Qt::Key_PageUp && bar->value() == bar->minimum()) {
        goToPage(page - 1);
        bar->setValue(bar->maximum());
    } else if (key == Qt::Key_PageDown && bar->value() == bar->maximum()) {
        goToPage(page + 1);
    } else if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        scrollBy(key == Qt::Key_PageUp ? -kPageSteps : kPageSteps);
    } else if (ctrl && (key == Qt::Key_Home || key == Qt::Key_End)) {
        // Must precede the plain Home and End branch, which ignores Ctrl and would take these keys
        // too.
        goToPage(key == Qt::Key_Home ? 1 : ppViewer->pageCount());
    } else if (key == Qt::Key_Home || key == Qt::Key_End) {
        bar->setValue(key == Qt::Key_Home ? bar->minimum() : bar->maximum());
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        scrollBy(key == Qt::Key_Up ? -1 : 1);
    } else {
        // Digits and editing keys go on to the spin box.
        return false;
    }
    // Handled keys stop here; otherwise the spin box would also step its number on Up, Down and
    // the page keys.
    return true;
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edtPagina) return BaseWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) pageBoxFocused();
    // Leaving the box turns to the typed page just as Enter does. The event itself still reaches
    // the spin box through the false below.
    if (event->type() == QEvent::FocusOut) {
        edtPagina->interpretText();
        goToPage(edtPagina->value());
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return pageBoxKey(key->key(), key->modifiers());
    }
    return false;
}

}  // namespace veska::forms
