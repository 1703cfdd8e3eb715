/*
 * Reads a production line's pre-labels into boxes and writes each box in the text format of a
 * conveyor. loadBoxes() supplies the data, refusedOnPurpose() and spoiled() pick and alter some
 * boxes, and the three formatters build fixed-width fields, so a change of one width shifts all
 * that follows.
 */
#include "sim_conveyor_boxes.h"

#include <exception>

#include "platform/db/connection.h"
#include "suite/suite_database.h"
#include "suite/suite_registration.h"

namespace veska::sim {

namespace {

QString zeros(qint64 n, int width) {
    // Pads and also cuts: 7 at width 2 gives "07", while 123 gives "23", so a field never grows.
    return QString::number(n).rightJustified(width, QLatin1Char('0')).right(width);
}

// Temperature, line type, a blank position, the pieces and another blank position.
QString middle(const SimBox& box) {
    return "R10" + zeros(box.pecas, 2) + "0";
}

}  // namespace

std::vector<SimBox> loadBoxes(const QString& database, int line, const QString& user,
                              const QString& password, QString& error) {
    std::vector<SimBox> boxes;
    try {
        suite::registerSuite();
        auto connection = suite::SuiteDatabase::open(database.toStdString(), user.toStdString(),
                                                     password.toStdString());
        db::Binds binds;
        binds.set("linha", db::Variant(static_cast<std::int64_t>(line)));
        const auto rows = connection->select(
            "SELECT pe.ID_PRE_ETIQUETA, pe.ID_ALFA, p.CODIGO_PRODUTO,\n"
            "       NVL(pe.QUANTIDADE_PECAS, NVL(pe.PECAS, 1)), NVL(p.PESO_LIQUIDO, 10)\n"
            "  FROM VESKA_PCP.PRE_ETIQUETA pe\n"
            "  JOIN VESKA_VEN.PRODUTO p ON p.SEQUENCIAL_PRODUTO = pe.SEQUENCIAL_PRODUTO\n"
            " WHERE pe.ID_LINHA_PRODUCAO = :linha\n"
            " ORDER BY pe.ID_PRE_ETIQUETA",
            binds);
        // Net weight in kilograms becomes grams plus 150, so the query's default of 10 kg gives
        // 10150.
        for (const auto& r : rows.rows)
            boxes.push_back({r[0].toInt(), QString::fromStdString(r[1].toString()),
                             QString::fromStdString(r[2].toString()),
                             static_cast<int>(r[3].toInt()),
                             static_cast<int>(r[4].toDouble() * 1000) + 150});
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    return boxes;
}

bool refusedOnPurpose(int i, int percent) {
    // True where the running share reaches a new whole number: at 25 percent, box 3 goes from
    // 75/100 = 0 to 100/100 = 1, so every fourth box is chosen.
    return (i + 1) * percent / 100 > i * percent / 100;
}

SimBox spoiled(SimBox box, int i) {
    // Both identifiers change because plcString sends the number and aplipackMessage the text.
    // They fill their fields exactly, ten digits and seven characters.
    box.idPreEtiqueta = 9000000000LL + i;
    box.idAlfa = "Z" + zeros(i, 6);
    return box;
}

QString plcString(const SimBox& box) {
    // The widths 9, 10 and 6 make 25 characters ahead of the weight, which is why readerReading
    // can cut there to leave the weight out.
    return zeros(box.codigoProduto.toLongLong(), 9) + zeros(box.idPreEtiqueta, 10) + middle(box) +
           QString::number(box.gramas) + "g";
}

QString aplipackMessage(const SimBox& box) {
    return "A" + box.idAlfa.leftJustified(7, QLatin1Char(' '), true) + " " +
           zeros(box.codigoProduto.toLongLong(), 6) + "0" + zeros(box.pecas, 2) + "0" +
           zeros(box.gramas, 5) + "Z";
}

QString readerReading(const SimBox& box) {
    return plcString(box).left(25);
}

}  // namespace veska::sim
