#pragma once

#include "platform/db/format_settings.h"

namespace veska::test {

// Sets the process-wide decimal and thousands separators for a test and puts the previous
// ones back afterwards.
class FormatoNumerico {
  public:
    FormatoNumerico(char decimal, char milhar) : anterior_(db::formatSettings()) {
        auto novo = anterior_;
        novo.decimalSeparator = decimal;
        novo.thousandSeparator = milhar;
        db::setFormatSettings(novo);
    }
    ~FormatoNumerico() { db::setFormatSettings(anterior_); }
    FormatoNumerico(const FormatoNumerico&) = delete;
    FormatoNumerico& operator=(const FormatoNumerico&) = delete;

  private:
    db::FormatSettings anterior_;
};

}  // namespace veska::test
