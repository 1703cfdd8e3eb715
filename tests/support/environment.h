#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace veska::test {

// Sets an environment variable while it lives and puts the previous value (or its absence)
// back after.
class VariavelAmbiente {
  public:
    VariavelAmbiente(const char* nome, const std::string& valor) : nome_(nome) {
        if (const char* antes = std::getenv(nome)) anterior_ = antes;
        setenv(nome, valor.c_str(), 1);
    }
    ~VariavelAmbiente() {
        if (anterior_)
            setenv(nome_, anterior_->c_str(), 1);
        else
            unsetenv(nome_);
    }
    VariavelAmbiente(const VariavelAmbiente&) = delete;
    VariavelAmbiente& operator=(const VariavelAmbiente&) = delete;

  private:
    const char* nome_;
    std::optional<std::string> anterior_;
};

}  // namespace veska::test
