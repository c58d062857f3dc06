#pragma once

#include <QDialog>

#include <chrono>

class QTextBrowser;
class QWidget;

namespace huewright {

// Huewright's own help, for where no help file lies beside the program: one
// page, shipped in the program's resources as Markdown (the README's "Using
// Huewright" section, word for word), shown read-only in a window of the
// program's palette, style and fonts. Non-modal, so the main window stays in
// use beside it; Esc and its close button hide it, and it keeps its place and
// scroll position for the next time.
class HelpWindow final : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* owner);

    QTextBrowser* page() const { return view; }

private:
    QTextBrowser* view = nullptr;
};

// The window's caption, also what screen readers announce it by.
inline constexpr char16_t kHelpWindowTitle[] = u"Huewright Help";

// The resource that holds the page's Markdown.
inline constexpr char16_t kHelpPageResource[] = u":/help/using_huewright.md";

// How soon after F1 the window is to be shown: it is built on the first F1,
// never at start-up, and this is what building it may take.
inline constexpr std::chrono::milliseconds kHelpWindowShownWithin{1000};

// The page's Markdown as shipped, or an empty text should the resource be
// missing.
QString HelpPageMarkdown();

// Shows the owner's help window, building it the first time; a window
// already open is brought to the front with the keyboard, so that there is
// never more than one.
HelpWindow& ShowHelpWindow(QWidget& owner);

}  // namespace huewright
