/*
 * ShowAbout makes the box and has NameAbout fill in its title and the text from AboutText;
 * NameAbout can also rewrite a box already open.
 */
#include "About.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QMessageBox>

QString ProgramVersion()
{
    return QStringLiteral(MIRVEL_VERSION);
}

QString AboutText()
{
    // Both values go into one arg call, so a percent sign in the version is not taken for a
    // marker.
    return QCoreApplication::translate("About",
                                       "Mirvel %1\n"
                                       "Táblás játék két játékosnak, a mankalák családjából.\n"
                                       "Licenc: MIT\n"
                                       "Qt %2")
        .arg(ProgramVersion(), QString::fromLatin1(qVersion()));
}

void ShowAbout(QWidget* owner)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok, owner);
    box->setObjectName(QStringLiteral("AboutBox"));
    NameAbout(*box);
    box->setTextFormat(Qt::PlainText);
    if (const QIcon icon = QApplication::windowIcon(); !icon.isNull())
        box->setIconPixmap(icon.pixmap(64, 64));
    // open() does not wait, so the box lives on the heap and deletes itself once closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void NameAbout(QMessageBox& box)
{
    box.setWindowTitle(QCoreApplication::translate("About", "Névjegy"));
    box.setText(AboutText());
}
