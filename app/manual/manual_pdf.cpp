// Builds the user's manual: reads its Markdown source and prints it into a PDF.
//
//     tressaline_manual_pdf <source.md> <output.pdf> <title>
#include <cstdio>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

int main(int argc, char** argv)
{
    // The build machine needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: tressaline_manual_pdf <source.md> <output.pdf> <title>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tressaline_manual_pdf: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument manual;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    manual.setDefaultFont(font);
    manual.setMarkdown(QString::fromUtf8(source.readAll()));
    manual.setMetaInformation(QTextDocument::DocumentTitle, QString::fromUtf8(argv[3]));

    const QString target = QString::fromLocal8Bit(argv[2]);
    {
        QPdfWriter pdf(target);
        pdf.setTitle(QString::fromUtf8(argv[3]));
        pdf.setCreator(QStringLiteral("Tressaline"));
        pdf.setResolution(300);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
        manual.print(&pdf);
    }
    if (QFile(target).size() == 0) {
        std::fprintf(stderr, "tressaline_manual_pdf: nothing was written to %s\n", argv[2]);
        return 1;
    }
    return 0;
}
