// qrt1-widgets-demo: every component of the library in one window.
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return 0;
}
