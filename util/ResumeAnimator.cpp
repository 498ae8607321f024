/*
 * Saves an animator's layer states and listed parameters and puts them back when the object is
 * enabled. Save fills `layerInfo` by layer and `parameters` in the order of the infos, and Restore
 * reads both by the same positions. OnEnable only restores, so Save or RestoreAnimator has to be
 * called before the object is switched off.
 */
#include "util/ResumeAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

int AnimatorParameterInfo::Hash() const {
    // A stored hash wins over the name; 0 means it has to be computed from the name.
    return hashName != 0 ? hashName : engine::Animator::StringToHash(name);
}

void ResumeAnimator::Awake() {
    anim_ = GetComponent<engine::Animator>();
    // Entries start with hash 0, so the first OnEnable plays no state.
    layerInfo.assign(anim_ ? static_cast<size_t>(anim_->layerCount()) : 0, LayerInfo{});
}

void ResumeAnimator::OnEnable() { Restore(); }

void ResumeAnimator::Save() {
    if (!anim_) return;
    layerInfo.resize(static_cast<size_t>(anim_->layerCount()));
    for (int li = 0; li < anim_->layerCount(); ++li) {
        engine::AnimatorStateInfo state = anim_->GetCurrentAnimatorStateInfo(li);
        layerInfo[static_cast<size_t>(li)] = {state.fullPathHash, state.normalizedTime};
    }
    // Rebuilt from empty so that value i belongs to info i even after repeated saves.
    parameters.clear();
    for (const AnimatorParameterInfo& info : parameter.parameterInfos) {
        switch (info.type) {
            case ParameterType::FLOAT:
                parameters.emplace_back(anim_->GetFloat(info.Hash()));
                break;
            case ParameterType::INT:
                parameters.emplace_back(static_cast<int32_t>(anim_->GetInteger(info.Hash())));
                break;
            case ParameterType::BOOL:
            case ParameterType::TRIGGER:
                // A trigger is read as a bool: true means it was set and still waiting to be used.
                parameters.emplace_back(anim_->GetBool(info.Hash()));
                break;
            default:
                parameters.emplace_back(false);  // kept in step with the infos, never written
        }
    }
}

void ResumeAnimator::Restore() {
    if (!anim_) return;
    for (int li = 0; li < static_cast<int>(layerInfo.size()); ++li) {
        const LayerInfo& saved = layerInfo[static_cast<size_t>(li)];
        if (saved.nameHash != 0) anim_->Play(saved.nameHash, li, saved.time);
    }
    // The sizes also differ when the list of infos has grown or shrunk since Save, and then no
    // value is written, as positions may no longer match.
    if (parameters.size() != parameter.parameterInfos.size()) return;  // nothing saved yet
    for (size_t i = 0; i < parameters.size(); ++i) {
        const AnimatorParameterInfo& info = parameter.parameterInfos[i];
        const auto& value = parameters[i];
        switch (info.type) {
            case ParameterType::FLOAT:
                // std::get throws if the value has another type, so an info's type must not change
                // between Save and Restore.
                anim_->SetFloat(info.Hash(), std::get<float>(value));
                break;
            case ParameterType::INT:
                anim_->SetInteger(info.Hash(), std::get<int32_t>(value));
                break;
            case ParameterType::BOOL:
                anim_->SetBool(info.Hash(), std::get<bool>(value));
                break;
            case ParameterType::TRIGGER:
                // Both cases are written, so a trigger that was not waiting at Save is cleared
                // rather than left as it is.
                if (std::get<bool>(value))
                    anim_->SetTrigger(info.Hash());
                else
                    anim_->ResetTrigger(info.Hash());
                break;
            default:
                break;
        }
    }
}

void ResumeAnimator::RestoreAnimator(engine::Transform* target) {
    if (!target) return;
    // Despite the method's name this only saves; the restoring happens in each component's next
    // OnEnable.
    for (ResumeAnimator* r : target->gameObject()->GetComponentsInChildren<ResumeAnimator>(true)) r->Save();
}

RADISH_ENUM(ParameterType, "NONE", "BOOL", "FLOAT", "INT", "TRIGGER");

RADISH_STRUCT(AnimatorParameterInfo) {
    t.Field("type", &AnimatorParameterInfo::type)
        .Field("hashName", &AnimatorParameterInfo::hashName)
        .Field("name", &AnimatorParameterInfo::name);
}

RADISH_STRUCT(AnimatorParameter) {
    t.Field("animatorController", &AnimatorParameter::animatorController)
        .Field("parameterInfos", &AnimatorParameter::parameterInfos);
}

RADISH_COMPONENT(ResumeAnimator, engine::Component) { t.Field("parameter", &ResumeAnimator::parameter); }
