#pragma once

#include <QString>

#include "forms/base_window.h"

class QComboBox;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QScrollBar;
class QSpinBox;

namespace veska::forms {

class Report;

// The report preview: pages at page width, a zoom list, a page box with its keys, printing
// and export to PDF.
class TF_Preview : public BaseWindow {
    Q_OBJECT

  public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Shows `report` modally, maximised.
    void Execute(Report& report);
    // Shows `report` in the viewer (Execute's first step; also for a window that is not modal).
    void setReport(Report& report);
    // Writes the report to a PDF file.
    void exportPdf(const QString& path) const;

    QPushButton* B_Sair;
    QPushButton* B_Imprime;
    QPushButton* B_Primeira;
    QPushButton* B_Anterior;
    QPushButton* B_Proxima;
    QPushButton* B_Ultima;
    QSpinBox* edtPagina;  // "Paginação"
    QComboBox* cbZoom;    // "Zoom"
    QPrinter* Printer;    // the viewer's printer: "&Imprime" prints on it
    QPrintPreviewWidget* ppViewer;
    QLabel* StatusBar;
    bool Executed = false;  // the report was generated for the page box

    enum Zoom { LarguraPagina, PaginaInteira, TamanhoNormal, Z10, Z25, Z50, Z75, Z100, Z150 };
    void setZoom(int zoom);
    void goToPage(int page);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildToolBar();
    void fillZoomList();
    void previewChanged();
    void pageBoxFocused();
    bool pageBoxKey(int key, Qt::KeyboardModifiers modifiers);
    void scrollBy(int steps);
    QScrollBar* verticalBar() const;

    Report* report_ = nullptr;
};

}  // namespace veska::forms
