// mirvel-startup-reference: the least a Qt Widgets program does to show the game's board, the
// reference that tools/startup.sh measures the game's start-up against. A main window with a
// menu bar of four menus shows the board picture in a label, at the board's designed size of
// 913 x 313; given a saved game, it reads the file and parses it with QJsonDocument, as the
// game has to before it can show the game.
//
//   mirvel-startup-reference PICTURE [GAME]
//
// PICTURE is the board picture for the screen's scale: mirvel.jpg, or mirvel@2x.jpg with two
// device pixels per window pixel (it is shown at the window's size, its pixels one to one).
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

#include <cstdio>

namespace {

constexpr int BoardWidth = 913;
constexpr int BoardHeight = 313;

// A menu of the bar with a few commands, as the game's menus have.
void AddMenu(QMenuBar* bar, const QString& title, const QStringList& commands)
{
    QMenu* menu = bar->addMenu(title);
    for (const QString& command : commands)
        menu->addAction(command);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: mirvel-startup-reference PICTURE [GAME]\n");
        return 2;
    }
    QPixmap board(QString::fromLocal8Bit(argv[1]));
    if (board.isNull()) {
        std::fprintf(stderr, "mirvel-startup-reference: cannot read %s\n", argv[1]);
        return 1;
    }
    board.setDevicePixelRatio(double(board.width()) / BoardWidth);

    QMainWindow window;
    QMenuBar* bar = window.menuBar();
    AddMenu(bar, QStringLiteral("&Játék"), {QStringLiteral("Új játék"), QStringLiteral("Beállítások")});
    AddMenu(bar, QStringLiteral("J&átszma"), {QStringLiteral("Visszavonás"), QStringLiteral("Mentés"), QStringLiteral("Megnyitás")});
    AddMenu(bar, QStringLiteral("&Nézet"), {QStringLiteral("Számok"), QStringLiteral("Hang")});
    AddMenu(bar, QStringLiteral("&Súgó"), {QStringLiteral("Szabályok"), QStringLiteral("Névjegy")});
    auto* label = new QLabel;
    label->setPixmap(board);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.setCentralWidget(label);
    window.resize(BoardWidth, BoardHeight + bar->sizeHint().height());
    window.show();

    // The game opens a file given to it after its window is shown, before its first paint.
    if (argc == 3) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "mirvel-startup-reference: cannot read %s\n", argv[2]);
            return 1;
        }
        QJsonParseError error;
        const QJsonDocument game = QJsonDocument::fromJson(file.readAll(), &error);
        if (game.isNull()) {
            std::fprintf(stderr, "mirvel-startup-reference: %s is no JSON: %s\n", argv[2], qPrintable(error.errorString()));
            return 1;
        }
    }
    return application.exec();
}
