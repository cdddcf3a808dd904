// Test entry: a Qt application object (windowed where the test binary needs windows),
// the program's locale, then GoogleTest.
#include <gtest/gtest.h>

#include <QLocale>

#ifdef MIROV_TEST_WIDGETS
#include "app/ui/Aplicacao.h"
using TestApp = app::Aplicacao;  // the program's own: uncaught exceptions reach its handler once installed
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    // Test programs never need a display: also when CTest lists their tests, which it does
    // without the environment it gives the runs.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
#ifdef MIROV_TEST_WIDGETS
        qputenv("QT_QPA_PLATFORM", "offscreen");
#else
        qputenv("QT_QPA_PLATFORM", "minimal");
#endif
    }
    TestApp app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
