#pragma once

#include <QString>
#include <vector>

#include "host/table_report.h"

namespace veska::automation {

// One row of the PLC/ERP error table the supervisor prints.
struct ErroListado {
    QString CODIGO;
    QString DESCRICAO;
    QString LABEL1;  // an example of the PLC text, empty where none
    QString LABEL2;
};

const std::vector<ErroListado>& Q_ListError();

// The error table as the preview prints it, with the company's logo.
host::TableReportContent relatorioErros(const QImage& logotipo);

}  // namespace veska::automation
