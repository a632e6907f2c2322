/*
 * Puts together the version and about text and shows them in a box that does not block its caller.
 */
#include "About.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

QString ProgramVersion()
{
    return QStringLiteral(MIRVEL_VERSION);
}

QString AboutText()
{
    return QStringLiteral("Mirvel %1\n"
                          "Táblás játék két játékosnak, a mankalák családjából.\n"
                          "Licenc: MIT\n"
                          "Qt %2")
        .arg(ProgramVersion(), QString::fromLatin1(qVersion()));
}

void ShowAbout(QWidget* owner)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Névjegy"), AboutText(), QMessageBox::Ok, owner);
    // TMainForm::Retranslate finds an open box by this name, so both must change together.
    box->setObjectName(QStringLiteral("AboutBox"));
    box->setTextFormat(Qt::PlainText);
    if (const QIcon icon = QApplication::windowIcon(); !icon.isNull())
        box->setIconPixmap(icon.pixmap(64, 64));
    // open() returns at once: the box must outlive this call and deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
