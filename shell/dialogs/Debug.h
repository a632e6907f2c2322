// The debug window: the messages of the categories switched on, and the list of categories
// with their switches.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace Ui {
class TDebugForm;
}

class TDebugForm : public QWidget {
    Q_OBJECT

public:
    // The memo keeps at most this many lines; later messages are dropped.
    static constexpr int MaxLines = 3000;

    explicit TDebugForm(QWidget* owner);
    ~TDebugForm() override;

    // Refills the list from a flags text: an item per named entry, checked when it is on.
    void SetFlags(const std::string& flags);
    // Rebuilds the flags text from the list after a switch was clicked, and hands it to
    // SaveFlags.
    void FlagsClickCheck();
    // Adds a line to the memo while it has room; false when it is full.
    bool AddMessage(const std::string& text);
    int MessageCount() const { return Lines; }

    // What the window asks of its owner: to save a new flags text, and to forget the window
    // once it has been closed.
    std::function<void(const std::string&)> SaveFlags;
    std::function<void()> FormHide;

    std::unique_ptr<Ui::TDebugForm> Form;
    // False while SetFlags fills the list, so that filling it saves nothing.
    bool FlagsLoaded = true;

protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int Lines = 0;
};
