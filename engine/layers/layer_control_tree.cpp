// The layer tree: children bottom first, linked the way window handlers are,
// and children named by index or by name.
#include <cstring>

#include "engine/layers/layer_control.h"

namespace VRN {

// Keeps a layer's children in a doubly linked sibling list that the parent enters at the oldest,
// bottom child, and adds, detaches, swaps, shows and hides them. AddLayer, DetachLayer and Swap
// pass a call from a foreign thread to the owner thread before touching a link, while the queries
// walk the links on the thread that calls them. An index or name goes through ResolveChild and
// then GetChild, so an unknown child ends as a null layer. Visibility changes work out the
// affected rectangle in the parent and either recompose it at once or mark it stale.
CLayerControl* CLayerControl::GetParentLayer() const { return parentLayer_; }

CLayerControl* CLayerControl::GetNewestChild() const {
  CLayerControl* child = firstChild_;
  while (child && child->newerSibling_) child = child->newerSibling_;
  return child;
}

std::vector<CLayerControl*> CLayerControl::GetChildren() const {
  std::vector<CLayerControl*> children;
  for (CLayerControl* child = firstChild_; child; child = child->newerSibling_) children.push_back(child);
  return children;
}

// Makes `children` this layer's children in this order.
void CLayerControl::Relink(const std::vector<CLayerControl*>& children) {
  // Only the listed children get new links. A layer dropped from the list keeps its old pointers,
  // so the caller has to unlink it first, as Swap does.
  firstChild_ = children.empty() ? nullptr : children.front();
  for (std::size_t i = 0; i < children.size(); ++i) {
    CLayerControl* child = children[i];
    child->parentLayer_ = this;
    child->olderSibling_ = i > 0 ? children[i - 1] : nullptr;
    child->newerSibling_ = i + 1 < children.size() ? children[i + 1] : nullptr;
  }
}

// Takes this layer out of its parent's children; the others stay linked in their order.
void CLayerControl::UnlinkLayer() {
  // The neighbours are joined through this layer's own links, so those are cleared last. With A,
  // B, C, taking out B joins A to C, and taking out A makes B the first child.
  if (parentLayer_ && parentLayer_->firstChild_ == this) parentLayer_->firstChild_ = newerSibling_;
  if (olderSibling_) olderSibling_->newerSibling_ = newerSibling_;
  if (newerSibling_) newerSibling_->olderSibling_ = olderSibling_;
  parentLayer_ = olderSibling_ = newerSibling_ = nullptr;
}

int CLayerControl::GetChildCount() const {
  int count = 0;
  for (CLayerControl* child = firstChild_; child; child = child->newerSibling_) ++count;
  return count;
}

void CLayerControl::AddLayer(CLayerControl* child) {
  if (IsForeignThread()) {
    CallOnOwnerThread(kAddLayer, &CLayerControl::AddLayer, child);
    return;
  }
  // Only a layer outside every tree can be added, and never above itself.
  if (!child || child->parentLayer_ || child == GetRoot()) return;
  // The new child goes on top of the newest one, or becomes the first. Its own newerSibling_ is
  // not set here: it has to be null already, as UnlinkLayer leaves it.
  if (CLayerControl* newest = GetNewestChild()) {
    newest->newerSibling_ = child;
    child->olderSibling_ = newest;
  } else {
    firstChild_ = child;
  }
  child->parentLayer_ = this;
  AddHandler(child);
  child->MarkDirty(nullptr, 1);
}

void CLayerControl::DetachLayer() {
  if (IsForeignThread()) {
    CallOnOwnerThread(kDetachLayer, &CLayerControl::DetachLayer);
    return;
  }
  Release();
  struct Walk {
    static void Unlink(CLayerControl* layer) {
      // Takes the subtree apart from the leaves up, deleting nothing. The loop ends because each
      // UnlinkLayer moves firstChild_ on to the next child.
      while (CLayerControl* child = layer->firstChild_) {
        Unlink(child);
        child->UnlinkLayer();
      }
    }
  };
  Walk::Unlink(this);
  UnlinkLayer();
}

void CLayerControl::Swap(CLayerControl* other) {
  if (IsForeignThread()) {
    CallOnOwnerThread(kSwap, &CLayerControl::Swap, other);
    return;
  }
  if (!other || other == this) return;
  CLayerControl* const parents[2] = {parentLayer_, other->parentLayer_};
  if (parents[0] && parents[0] == parents[1]) {
    // Under one parent the two change places in a copy of the list: A, this, B, other becomes A,
    // other, B, this.
    std::vector<CLayerControl*> children = parents[0]->GetChildren();
    for (CLayerControl*& child : children) child = child == this ? other : child == other ? this : child;
    parents[0]->Relink(children);
    return;
  }
  // Each takes the other's place; a layer that had no parent leaves the other without one.
  std::vector<CLayerControl*> lists[2];
  // Both lists are copied before any link changes, so each layer's place is still known when the
  // other is put there.
  for (int i = 0; i < 2; ++i)
    if (parents[i]) lists[i] = parents[i]->GetChildren();
  for (CLayerControl*& child : lists[0]) child = child == this ? other : child;
  for (CLayerControl*& child : lists[1]) child = child == other ? this : child;
  // This must come before the relinking. Afterwards the old sibling pointers of the leaving layer
  // would overwrite its neighbours' new links and cut out the layer that took its place.
  if (!parents[0]) other->UnlinkLayer();
  if (!parents[1]) UnlinkLayer();
  for (int i = 0; i < 2; ++i)
    if (parents[i]) parents[i]->Relink(lists[i]);
}

// ---- Children by index or name -------------------------------------------------------------

int CLayerControl::FindChild(LPCSTR childName) const {
  // When several children share a name, the bottommost one is found.
  if (!childName) return -1;
  int index = 0;
  for (CLayerControl* child = firstChild_; child; child = child->newerSibling_, ++index)
    if (std::strcmp(child->name, childName) == 0) return index;
  return -1;
}

CLayerControl* CLayerControl::GetChild(int index) const {
  // Lets the -1 of ResolveChild be passed straight in; an index past the end runs off the list to
  // null as well.
  if (index < 0) return nullptr;
  CLayerControl* child = firstChild_;
  for (; child && index > 0; --index) child = child->newerSibling_;
  return child;
}

int CLayerControl::ResolveChild(INT_PTR child) const {
  // Values from kFirstChildName up are taken as pointers to a name, smaller ones as an index. With
  // three children 0 to 2 are accepted, and 3 or a negative value gives -1.
  if (child >= kFirstChildName) return FindChild(reinterpret_cast<LPCSTR>(child));
  return child >= 0 && child < GetChildCount() ? static_cast<int>(child) : -1;
}

int CLayerControl::IsChildVisible(INT_PTR child) const {
  const CLayerControl* layer = GetChild(ResolveChild(child));
  return layer ? layer->IsVisible() : 0;
}

int CLayerControl::SetChildVisible(INT_PTR child, bool visible, int recompose, int mark, int flush) {
  CLayerControl* layer = GetChild(ResolveChild(child));
  if (!layer) return 0;
  // A child already in the wanted state counts as success and costs no recomposition.
  if ((layer->IsVisible() != 0) == visible) return 1;
  layer->ChangeFlags(visible ? kVisible : 0, visible ? 0 : kVisible);
  const RECT area = layer->GetRectInParent();
  if (!recompose) {
    MarkStale(area);
    return 1;
  }
  return Recompose(&area, mark, flush);
}

int CLayerControl::ShowChild(INT_PTR child, int recompose, int mark, int flush) {
  return SetChildVisible(child, true, recompose, mark, flush);
}

int CLayerControl::HideChild(INT_PTR child, int recompose, int mark, int flush) {
  return SetChildVisible(child, false, recompose, mark, flush);
}

// Bit i of the mask stands for child i, counted from the bottom: with three children, mask 5 shows
// children 0 and 2 and hides child 1. Answers 0 when nothing changed, 1 when the area was only
// marked stale, else the recomposition's result.
int CLayerControl::SetChildVisibility(DWORD visibleMask, int recompose, int mark, int flush) {
  RECT changed{};
  bool anyChanged = false;
  int index = 0;
  for (CLayerControl* child = firstChild_; child; child = child->newerSibling_, ++index) {
    // Children from index 32 on have no bit and are hidden; the test also keeps the shift within
    // the width of the mask.
    const bool wanted = index < 32 && (visibleMask >> index & 1) != 0;
    if ((child->IsVisible() != 0) == wanted) continue;
    child->ChangeFlags(wanted ? kVisible : 0, wanted ? 0 : kVisible);
    const RECT area = child->GetRectInParent();
    // UnionRect ignores an empty rectangle, so the zeroed start does not pull the parent's corner
    // into the area.
    UnionRect(&changed, &changed, &area);
    anyChanged = true;
  }
  if (!anyChanged) return 0;
  if (recompose) return Recompose(&changed, mark, flush);
  MarkStale(changed);
  return 1;
}

}  // namespace VRN

