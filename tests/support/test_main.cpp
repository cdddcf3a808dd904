// Test entry: a Qt application object, the program's locale, then GoogleTest. Every test
// program can lay out text (the report engine measures fonts), so the ones without windows
// get a QGuiApplication; the windowed ones the program's own application object, through
// which uncaught exceptions reach the handler once it is installed.
#include <gtest/gtest.h>

#include <QLocale>

#ifdef MIROV_TEST_WIDGETS
#include "app/ui/Aplicacao.h"
using TestApp = app::Aplicacao;
#else
#include <QGuiApplication>
using TestApp = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    // Never a display: also when CTest lists the tests, which it does without the
    // environment it gives the runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApp app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
