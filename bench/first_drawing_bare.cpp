// The baseline of the start: a bare Qt window that draws one Persian label, nothing else.
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include "FirstDrawing.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("ثبت گزارش هواشناسی ایستگاه"));
    bench::FirstDrawing drawn([] { QCoreApplication::quit(); });
    label.show();
    return QApplication::exec();
}
