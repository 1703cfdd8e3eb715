#pragma once

#include <QColor>
#include <QIdentityProxyModel>
#include <QString>
#include <vector>

class QTableView;

namespace veska::forms {
class QueryModel;
}

namespace veska::prelabels {

enum class FormatoColuna { Texto, Inteiro, Decimal2, Marca };

// One grid column over a field of the list: its title, how it shows, whether it is typed in.
struct ColunaGrade {
    const char* campo;
    const char* titulo;
    FormatoColuna formato = FormatoColuna::Texto;
    bool editavel = false;
};

// A grid's columns over a query model: titles, number formats (",0" and ",0.00"), check
// boxes for 0/1 fields, and which columns may be edited; the fields not listed are hidden.
class ColunasGrade : public QIdentityProxyModel {
    Q_OBJECT

  public:
    ColunasGrade(forms::QueryModel& origem, std::vector<ColunaGrade> colunas, QObject* parent);

    // Shows the listed columns in `grade` (after the list was opened) and hides the others.
    void aplica(QTableView& grade) const;
    void setEditavel(const char* campo, bool editavel);
    // The background of the cells that may be typed in (none by default).
    void setFundoEditavel(const QColor& fundo) { fundoEditavel_ = fundo; }

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    const ColunaGrade* coluna(int section) const;

    std::vector<ColunaGrade> colunas_;
    QColor fundoEditavel_;
};

}  // namespace veska::prelabels
