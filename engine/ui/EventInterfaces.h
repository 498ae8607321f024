#pragma once
// The handlers a component implements to receive the event system's pointer events. The
// event system finds the object to send to by walking up from the object the ray hit to the
// first one with an enabled component that handles the event.
#include "engine/ui/PointerEventData.h"

namespace engine {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect() = 0;
};

}  // namespace engine
