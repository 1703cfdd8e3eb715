#include "labels/number_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/db/format_settings.h"

namespace veska::labels {

namespace {

bool ehDigito(char c) {
    return c == '0' || c == '#';
}

// What the picture asks for.
struct Molde {
    std::size_t ponto = std::string::npos;  // the decimal point's position
    std::size_t fimInteiros = 0;            // where the integer part of the picture ends
    int casasInteiras = 0;                  // digit places before the point
    int minimoInteiras = 0;                 // from the first "0" before the point
    int casasDecimais = 0;                  // digit places after the point
    int minimoDecimais = 0;                 // up to the last "0" after the point
    bool agrupado = false;
};

Molde leMolde(const std::string& picture) {
    Molde m;
    m.ponto = picture.find('.');
    m.fimInteiros = m.ponto == std::string::npos ? picture.size() : m.ponto;
    bool zeroVisto = false;
    for (std::size_t i = 0; i < m.fimInteiros; ++i) {
        const char c = picture[i];
        if (c == ',') m.agrupado = true;
        if (!ehDigito(c)) continue;
        ++m.casasInteiras;
        zeroVisto = zeroVisto || c == '0';
        if (zeroVisto) ++m.minimoInteiras;
    }
    for (std::size_t i = m.fimInteiros; i < picture.size(); ++i) {
        if (!ehDigito(picture[i])) continue;
        ++m.casasDecimais;
        if (picture[i] == '0') m.minimoDecimais = m.casasDecimais;
    }
    return m;
}

// The value's digits, rounded and padded as the picture asks.
struct Digitos {
    std::string inteiros;
    std::string decimais;
    bool negativo = false;
};

// The value's digits rounded half away from zero at `casas` decimals, as "integer.fraction",
// from its first 15 significant digits as the suite writes floats.
std::string arredonda(double absoluto, int casas) {
    if (!std::isfinite(absoluto)) throw std::invalid_argument("not a finite number");
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.14e", absoluto);
    std::string digitos = texto[0] + std::string(texto + 2, 14);
    int inteiros = std::atoi(std::strchr(texto, 'e') + 1) + 1;
    if (inteiros < 1) {
        digitos.insert(0, 1 - inteiros, '0');
        inteiros = 1;
    }
    const std::size_t corte = inteiros + casas;
    if (digitos.size() <= corte) digitos.append(corte + 1 - digitos.size(), '0');
    const bool sobe = digitos[corte] >= '5';
    digitos.resize(corte);
    for (std::size_t i = corte; sobe && i-- > 0;) {
        if (digitos[i] != '9') {
            ++digitos[i];
            break;
        }
        digitos[i] = '0';
        if (i == 0) {
            digitos.insert(0, 1, '1');
            ++inteiros;
        }
    }
    return digitos.substr(0, inteiros) + "." + digitos.substr(inteiros);
}

Digitos leDigitos(double value, const Molde& m) {
    const std::string texto = arredonda(std::fabs(value), m.casasDecimais);
    Digitos d;
    const auto ponto = texto.find('.');
    d.inteiros = texto.substr(0, ponto);
    if (ponto != std::string::npos) d.decimais = texto.substr(ponto + 1);
    while (static_cast<int>(d.decimais.size()) > m.minimoDecimais && d.decimais.back() == '0')
        d.decimais.pop_back();
    if (d.inteiros == "0") d.inteiros.clear();
    if (static_cast<int>(d.inteiros.size()) < m.minimoInteiras)
        d.inteiros.insert(0, m.minimoInteiras - d.inteiros.size(), '0');
    d.negativo = value < 0 && (d.inteiros + d.decimais).find_first_not_of('0') != std::string::npos;
    return d;
}

// Writes the picture, placing the integer digits right-aligned on its integer places.
class Escrita {
  public:
    Escrita(const Molde& m, const Digitos& d) : m_(m), d_(d) {}

    std::string escreve(const std::string& picture) {
        const auto formato = db::formatSettings();
        int casaInteira = 0;
        int casaDecimal = 0;
        for (std::size_t i = 0; i < picture.size(); ++i) {
            const char c = picture[i];
            if (i == m_.ponto) {
                inicio();
                if (!d_.decimais.empty()) saida_ += formato.decimalSeparator;
            } else if (i < m_.fimInteiros && ehDigito(c)) {
                inicio();
                inteiro(casaInteira++, formato.thousandSeparator);
            } else if (i > m_.fimInteiros && ehDigito(c)) {
                if (casaDecimal < static_cast<int>(d_.decimais.size()))
                    saida_ += d_.decimais[casaDecimal];
                ++casaDecimal;
            } else if (c != ',' || i > m_.fimInteiros) {
                saida_ += c;
            }
        }
        inicio();
        return saida_;
    }

  private:
    // The sign, and the integer digits when the picture has no integer places, go before
    // the first digit place or the point.
    void inicio() {
        if (iniciado_) return;
        iniciado_ = true;
        if (d_.negativo) saida_ += '-';
        if (m_.casasInteiras == 0) saida_ += d_.inteiros;
    }

    void inteiro(int casa, char separador) {
        const int excesso = static_cast<int>(d_.inteiros.size()) - m_.casasInteiras;
        const int primeiro = casa == 0 ? 0 : casa + excesso;
        for (int k = primeiro; k <= casa + excesso; ++k) {
            if (k < 0) continue;
            saida_ += d_.inteiros[k];
            const int depois = static_cast<int>(d_.inteiros.size()) - 1 - k;
            if (m_.agrupado && depois > 0 && depois % 3 == 0) saida_ += separador;
        }
    }

    const Molde& m_;
    const Digitos& d_;
    std::string saida_;
    bool iniciado_ = false;
};

std::string escreveNumero(double value, const std::string& picture) {
    const Molde molde = leMolde(picture);
    const Digitos digitos = leDigitos(value, molde);
    return Escrita(molde, digitos).escreve(picture);
}

// The picture's sections, "positive;negative;zero"; a missing one is empty.
std::vector<std::string> secoes(const std::string& picture) {
    std::vector<std::string> partes(1);
    for (const char c : picture) {
        if (c == ';')
            partes.emplace_back();
        else
            partes.back() += c;
    }
    partes.resize(std::max<std::size_t>(partes.size(), 3));
    return partes;
}

}  // namespace

// A value that is zero once rounded to the first section takes the zero section; a negative
// one takes the negative section, written without its sign (the section has its own).
std::string formataNumero(double value, const std::string& picture) {
    const std::vector<std::string> s = secoes(picture);
    const Digitos primeira = leDigitos(value, leMolde(s[0]));
    const bool zero =
        (primeira.inteiros + primeira.decimais).find_first_not_of('0') == std::string::npos;
    if (zero && !s[2].empty()) return escreveNumero(0, s[2]);
    if (primeira.negativo && !s[1].empty()) return escreveNumero(std::fabs(value), s[1]);
    return escreveNumero(value, s[0]);
}

}  // namespace veska::labels
