#include "ui/form_registry.h"

#include <QScreen>

#include <algorithm>

namespace arkvel::ui {
namespace {

// Centres the window on the reference window, kept on the reference's screen.
void CentreOn(QWidget* window, const QWidget* reference) {
    const QRect area = reference->frameGeometry();
    // A window not shown yet has no frame; it gets one like the reference's.
    const QSize frame = reference->frameGeometry().size() - reference->geometry().size();
    QRect placed(QPoint(), window->isVisible() ? window->frameGeometry().size() : window->size() + frame);
    placed.moveCenter(area.center());
    if (const QScreen* screen = reference->screen()) {
        const QRect available = screen->availableGeometry();
        placed.moveRight(std::min(placed.right(), available.right()));
        placed.moveBottom(std::min(placed.bottom(), available.bottom()));
        placed.moveLeft(std::max(placed.left(), available.left()));
        placed.moveTop(std::max(placed.top(), available.top()));
    }
    window->move(placed.topLeft());
}

} // namespace

FormRegistry::~FormRegistry() {
    for (auto& [kind, form] : forms_)
        delete form.data();
}

void FormRegistry::adopt(std::type_index kind, Form* form) {
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    if (owner_)
        form->setParent(owner_, form->windowFlags());
    forms_[kind] = form;
    QObject::connect(form, &Form::closed, form, [this](Form* closing) { forget(closing); });
}

void FormRegistry::forget(Form* form) {
    for (auto it = forms_.begin(); it != forms_.end(); ++it) {
        if (it->second == form) {
            forms_.erase(it);
            break;
        }
    }
    form->hide();
    form->deleteLater();
}

void FormRegistry::bringUp(Form* form, const QWidget* over) const {
    // A form that was hidden comes back where the user left it.
    static const char* const kPlaced = "arkvelPlaced";
    if (!form->isVisible() && !form->property(kPlaced).toBool()) {
        if (!over || !over->isVisible())
            over = owner_;
        if (over && over->isVisible())
            CentreOn(form, over);
        form->setProperty(kPlaced, true);
    }
    form->show();
    form->raise();
    form->activateWindow();
}

} // namespace arkvel::ui
