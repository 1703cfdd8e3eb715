#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace veska::sim {

// A box the simulated conveyor sends: its pre-label and what the conveyor weighed.
struct SimBox {
    qint64 idPreEtiqueta = 0;
    QString idAlfa;
    QString codigoProduto;
    int pecas = 0;
    int gramas = 0;
};

// The pre-labels of a line in a suite database, oldest first, each with its product's net
// weight plus a little. Empty with `error` set when the database cannot be read.
std::vector<SimBox> loadBoxes(const QString& database, int line, const QString& user,
                              const QString& password, QString& error);

// Box `i` of `n` is refused on purpose when it falls on the requested share: the refused
// boxes are spread over the run and their count is the share of n, rounded down.
bool refusedOnPurpose(int i, int percent);
// The same box with a pre-label that does not exist, so the line refuses it.
SimBox spoiled(SimBox box, int i);

// The box as each conveyor speaks it: the PLC string (Torfresma, Asuan), the 25-character
// Aplipack message, and the 25-character pre-label reading of a barcode reader.
QString plcString(const SimBox& box);
QString aplipackMessage(const SimBox& box);
QString readerReading(const SimBox& box);

}  // namespace veska::sim
