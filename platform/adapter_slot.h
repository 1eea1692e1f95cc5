#pragma once
// Where one swappable adapter of the desktop stands: what a test installed, else the
// desktop's own once the desktop part installed it, else the core's stand-in for a
// program without a desktop.

template <class Interface> class AdapterSlot {
public:
    explicit AdapterSlot(Interface& none) : m_none(&none) {}

    Interface& current() const
    {
        if (m_installed)
            return *m_installed;
        return m_desktop ? *m_desktop : *m_none;
    }
    // nullptr puts the desktop's (or the stand-in) back.
    void install(Interface* replacement) { m_installed = replacement; }
    void installDesktop(Interface* desktop) { m_desktop = desktop; }

private:
    Interface* m_none;
    Interface* m_installed = nullptr;
    Interface* m_desktop = nullptr;
};
