#include <gtest/gtest.h>

#include "labels/label_engine.h"

namespace veska::labels {
namespace {

TEST(LabelEngine, InternalLabelJobCarriesTheCountOnOneLabel) {
    TEtiqueta etq;
    etq.qtdEtiquetas = 7;
    TGeraEtiquetaTesteira engine(etq, true);
    EXPECT_TRUE(engine.etiqueta.etiquetaInterna);
    EXPECT_EQ(engine.quantidadeEtiquetasInternas, 7);
    EXPECT_EQ(engine.etiqueta.qtdEtiquetas, 1);
    EXPECT_EQ(engine.dataBaseNameThread, "data_base");
}

}  // namespace
}  // namespace veska::labels
