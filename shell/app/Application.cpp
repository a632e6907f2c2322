#include "Application.h"

#include "MessageBox.h"

#include <cstdio>
#include <new>

QString ErrorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return QCoreApplication::translate("Application", "Nincs elég memória a művelethez.");
    } catch (const std::exception& exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QCoreApplication::translate("Application", "Ismeretlen hiba történt.");
    }
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ++Errors;
        // Said first where it costs nothing, in case the box cannot be shown (no memory left).
        const QString text = ErrorText(std::current_exception());
        std::fprintf(stderr, "mirvel: %s\n", text.toLocal8Bit().constData());
        if (HandlerFailed)
            HandlerFailed();
        ShowError(text);
    }
    return false;
}

void TApplication::ShowError(const QString& text)
{
    if (ErrorShown)
        return;
    ErrorShown = true;
    // The box has an event loop of its own: it opens once the failed event is over, after
    // what HandlerFailed has left for later.
    QMetaObject::invokeMethod(this, [this, text] {
        TMessageBox box(QMessageBox::Critical, QStringLiteral("Mirvel"), text, QMessageBox::Ok);
        box.exec();
        ErrorShown = false;
    }, Qt::QueuedConnection);
}
