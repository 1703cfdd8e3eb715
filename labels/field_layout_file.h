#pragma once

#include <QFile>
#include <filesystem>
#include <string>

namespace veska::labels {

// The folder of label files: "VESKA" in the workstation's temporary folder, created when
// missing.
std::filesystem::path PastaEtiquetas();

// The label file of one box, one line per output record, in the printers' code page
// (Windows-1252). The file is this object's alone: it is created exclusively, so that two
// jobs never share, overwrite or remove each other's file, and it is removed when the
// object goes, whatever happened to the label.
class ArquivoEtiqueta {
  public:
    ArquivoEtiqueta() = default;
    ~ArquivoEtiqueta();
    ArquivoEtiqueta(const ArquivoEtiqueta&) = delete;
    ArquivoEtiqueta& operator=(const ArquivoEtiqueta&) = delete;

    // Creates the file "etiqueta_" + box in `pasta`, or, while a file of that name exists,
    // the name followed by the time "DDMMYY_HH_NN_SS"; raises std::runtime_error when the
    // first name and eleven timed names were all taken, or the file cannot be created.
    void reserva(const std::filesystem::path& pasta, const std::string& numeroCaixa);
    const std::filesystem::path& caminho() const { return caminho_; }

    // Writes the text as a line, without the blanks and control characters at either end.
    void escreveLinha(const std::string& texto);
    void fecha();
    void remove() noexcept;

  private:
    bool cria(const std::filesystem::path& caminho);

    std::filesystem::path caminho_;
    QFile saida_;
};

}  // namespace veska::labels
