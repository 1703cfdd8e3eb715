// veska-label-preview: the picture of a ZPL label file, as its printer would print it.
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include "labels/zpl/zpl_render.h"

// Turns a label file into a picture in one straight run: the arguments are checked, the whole file
// is read, `renderZpl` draws its labels at the chosen resolution and `stackLabels` joins them into
// the image that is saved. A step that fails writes its reason to the standard error and ends the
// run, with 2 for a wrong file count or resolution and 1 for a failure to read, draw or save.
int main(int argc, char** argv) {
    // Fonts need a window system; a picture needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("Draws each label of a ZPL file into one PNG picture.");
    options.addOption({"dpi", "the printer's resolution: 203, 300 or 600", "N", "203"});
    options.addPositionalArgument("FILE.zpl", "the label file");
    options.addPositionalArgument("OUT.png", "the picture");
    options.addHelpOption();
    options.process(app);
    QTextStream err(stderr);
    const QStringList files = options.positionalArguments();
    // Text that is not a number becomes 0, which the check below refuses along with unsupported
    // resolutions.
    const int dpi = options.value("dpi").toInt();
    if (files.size() != 2 || (dpi != 203 && dpi != 300 && dpi != 600)) {
        err << "usage: veska-label-preview FILE.zpl OUT.png [--dpi 203|300|600]" << Qt::endl;
        return 2;
    }
    QFile input(files[0]);
    if (!input.open(QIODevice::ReadOnly)) {
        err << "veska-label-preview: " << files[0] << ": " << input.errorString() << Qt::endl;
        return 1;
    }
    const auto rendered = veska::labels::zpl::renderZpl(input.readAll(), dpi);
    // Warnings do not change the exit code; a file that gives labels is still drawn.
    for (const QString& warning : rendered.warnings) err << files[0] << ": " << warning << Qt::endl;
    if (rendered.labels.empty()) {
        err << "veska-label-preview: no label (^XA ... ^XZ) in " << files[0] << Qt::endl;
        return 1;
    }
    if (!veska::labels::zpl::stackLabels(rendered.labels).save(files[1], "PNG")) {
        err << "veska-label-preview: cannot write " << files[1] << Qt::endl;
        return 1;
    }
    return 0;
}
