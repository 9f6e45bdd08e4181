// Entry point of the tests of the document and the windows: a QApplication
// on the offscreen platform (unless another platform is asked for), a
// settings file of its own, then every GoogleTest case.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing a test does may touch the user's own settings file.
    QTemporaryDir konfig;
    qputenv("XDG_CONFIG_HOME", konfig.path().toUtf8());
    // Swedish number formats, as a consultant here would have them.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
