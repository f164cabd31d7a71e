#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// Test discovery and CI run without a display: fall back to the offscreen platform unless the
// caller chose one (xvfb-run sets DISPLAY and may ask for xcb).
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
