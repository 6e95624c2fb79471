#include "ui/form_registry.h"

namespace arkvel::ui {

FormRegistry::~FormRegistry() {
    for (auto& [kind, form] : forms_)
        delete form.data();
}

void FormRegistry::adopt(std::type_index kind, Form* form) {
    form->setAttribute(Qt::WA_DeleteOnClose, false);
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

void FormRegistry::bringUp(Form* form) {
    form->show();
    form->raise();
    form->activateWindow();
}

} // namespace arkvel::ui
