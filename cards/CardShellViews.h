#pragma once
// The card widget and the card modals as the shell's profile and home team
// reach them: the card icon filling a holder, the full-screen view and the
// card choice.

#include <cstdint>
#include <functional>

#include "shell/ShellServices.h"

class CardShellViews final : public ICardViews {
public:
    static CardShellViews& Instance();
    void ShowCard(SceneObject* parent, int32_t cardId) override;
    void ShowFullScreen(int32_t cardId, int32_t illustType) override;
    void ShowCardSelect(std::function<void(int32_t)> onSelect) override;
};
