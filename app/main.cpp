#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The fare panel's place until the panel window exists.
    QWidget panel;
    panel.setWindowFlags(Qt::FramelessWindowHint);
    panel.setFixedSize(508, 254);
    panel.show();
    return QApplication::exec();
}
