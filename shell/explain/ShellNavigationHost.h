#pragma once
// The client's navigation host: the frame's default one plus the panel
// explanations, read from the front tables ("m_front_explain_panel" for
// which a panel offers, "m_front_explain" for the pages) and the local
// store's list of explanations already seen.

#include "frame/root/DefaultNavigationHost.h"

class ShellNavigationHost : public DefaultNavigationHost {
public:
    // Released rows of the panel, without the seen ones unless isIgnoreRead;
    // a table that cannot be read is logged and offers none.
    std::vector<NavExplainRow> GetExplainPanel(DEFINE_APP::PANEL_ID panelId, bool isIgnoreRead) override;
    void AddExplainDownload(const NavExplainRow& row, IPreDownload& preDownload) override;
    // An explanation without pages is logged and closes at once.
    void ShowExplainModal(const NavExplainRow& row, std::function<void()> onShowEnd,
                          std::function<void()> onClose) override;
    void ReadExplainPanel(int32_t frontExplainId) override;
};
