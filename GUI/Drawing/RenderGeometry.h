/*
 * Ties an element type to the untyped geometry record: the template passes sizeof(T) to the base,
 * and the derived records pick the index, position, colour or texture coordinate type and inherit
 * its constructor.
 */
#pragma once
// Typed geometry records over the drawer's quad arrays; each only fixes the element size.
#include "Interfaces/RenderGeometry.h"

template <class T>
class RenderGeometryTemplate : public RenderGeometryBase {
public:
    RenderGeometryTemplate(int32_t elements, T* array)
        : RenderGeometryBase(elements, array, static_cast<int32_t>(sizeof(T))) {}
    // The cast is unchecked: it holds only while data points to an array of T, the type the
    // constructor accepts.
    T* elements() const { return static_cast<T*>(data); }
};

class RenderGeometryIndex : public RenderGeometryTemplate<RenderIndex> {
public:
    using RenderGeometryTemplate<RenderIndex>::RenderGeometryTemplate;
};

class RenderGeometryVertex : public RenderGeometryTemplate<RenderVector3> {
public:
    using RenderGeometryTemplate<RenderVector3>::RenderGeometryTemplate;
};

class RenderGeometryColorByte : public RenderGeometryTemplate<RenderColor> {
public:
    using RenderGeometryTemplate<RenderColor>::RenderGeometryTemplate;
};

class RenderGeometryTexCoord2 : public RenderGeometryTemplate<RenderVector2> {
public:
    using RenderGeometryTemplate<RenderVector2>::RenderGeometryTemplate;
};
