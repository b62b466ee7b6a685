#include "ModuleHost.h"

#include <map>

namespace {
std::map<int, ModuleFactory>& factories()
{
    static std::map<int, ModuleFactory> map;
    return map;
}
}

void registerModule(int moduleNumber, ModuleFactory factory)
{
    factories()[moduleNumber] = std::move(factory);
}

ModuleFactory moduleFactory(int moduleNumber)
{
    auto it = factories().find(moduleNumber);
    return it == factories().end() ? ModuleFactory() : it->second;
}

CModuleDlg::CModuleDlg(const ModuleSpec& spec, QWidget* host) : QWidget(host), m_spec(spec) {}

CModuleDlg::~CModuleDlg() = default;

void CModuleDlg::slideIn()
{
    show();
    raise();
}

void CModuleDlg::OnCancel()
{
    if (m_closing)
        return;
    m_closing = true;
    stopTimers();
    hide();
    saveSettings();
    deleteLater();
}
