#pragma once

#include "ui/form.h"

#include <QPointer>

#include <typeindex>
#include <unordered_map>

namespace arkvel::ui {

struct AppContext;

// Holds at most one form of each kind. A form is created on first use; it
// is either hidden (it keeps its state) or closed (it is destroyed). Every
// form kind is constructed from the application context.
//
// Forms belong to the owner (the main window): they stay above it and open
// centred on it, or on the form that opened them.
class FormRegistry {
public:
    explicit FormRegistry(AppContext& context) : context_(context) {}
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;
    ~FormRegistry();

    // The window the forms belong to; forms made before keep no owner.
    void setOwner(QWidget* owner) { owner_ = owner; }
    QWidget* owner() const { return owner_; }

    // The form if it exists, otherwise nullptr.
    template <class T>
    T* find() const {
        const auto it = forms_.find(typeid(T));
        return it == forms_.end() ? nullptr : static_cast<T*>(it->second.data());
    }

    // The form, created hidden when it does not exist yet.
    template <class T>
    T* get() {
        if (T* form = find<T>())
            return form;
        auto* form = new T(context_);
        adopt(typeid(T), form);
        return form;
    }

    // The form as get() gives it. The first time a form is asked for this
    // way, link(form) connects its signals to what follows them (a wizard's
    // order); later calls leave its connections as they are.
    template <class T, class Link>
    T* linked(Link&& link) {
        T* form = get<T>();
        if (!form->property("arkvelLinked").toBool()) {
            form->setProperty("arkvelLinked", true);
            link(form);
        }
        return form;
    }

    // Shows the form, creating it if needed, and brings it to the front. A
    // form shown for the first time opens centred on the given window (the
    // form that opens it), or on the owner.
    template <class T>
    T* show(const QWidget* over = nullptr) {
        T* form = get<T>();
        bringUp(form, over);
        return form;
    }

    template <class T>
    void hide() {
        if (T* form = find<T>())
            form->hide();
    }

    // Closes the form: it is destroyed and the next get() starts afresh.
    template <class T>
    void close() {
        if (T* form = find<T>())
            form->close();
    }

private:
    void adopt(std::type_index kind, Form* form);
    void forget(Form* form);
    void bringUp(Form* form, const QWidget* over) const;

    AppContext& context_;
    QPointer<QWidget> owner_;
    std::unordered_map<std::type_index, QPointer<Form>> forms_;
};

} // namespace arkvel::ui
