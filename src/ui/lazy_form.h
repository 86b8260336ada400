// A window that is made the first time it is used, so that start-up builds only the main window.
#pragma once

#include <functional>
#include <utility>

namespace plavendo {

// Holds a window made by its factory at its first use through -> or get(), and the same one
// ever after. created() asks without making it: "is the result dialog open?" must not build
// one. A window can also be handed in from outside (a test's own instance).
template <typename Form>
class LazyForm {
public:
    using Factory = std::function<Form*()>;

    // Forgets the window held (its parent owns it) and makes the next one with factory.
    void Reset(Factory factory) {
        form_ = nullptr;
        factory_ = std::move(factory);
    }

    Form* get() {
        if (!form_ && factory_) form_ = factory_();
        return form_;
    }
    Form* operator->() { return get(); }

    Form* created() const { return form_; }

    LazyForm& operator=(Form* form) {
        form_ = form;
        return *this;
    }

private:
    Form* form_ = nullptr;
    Factory factory_;
};

}  // namespace plavendo
