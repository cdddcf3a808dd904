// Test entry: a Qt application object (windowed where the test binary needs windows),
// the program's locale, then GoogleTest.
#include <gtest/gtest.h>

#include <QLocale>

#if defined(MIROV_TEST_WIDGETS)
#include <QApplication>
using TestApp = QApplication;
#elif defined(MIROV_TEST_GUI)
#include <QGuiApplication>
using TestApp = QGuiApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

int main(int argc, char** argv)
{
#if defined(MIROV_TEST_WIDGETS) || defined(MIROV_TEST_GUI)
    // Also when CTest lists the tests, which it does without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    TestApp app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
