/*
 * Picks the concrete vector for a style, where anything but POOL_VECTOR gives a ReallocVector, and
 * serves plain iterators as bidirectional ones.
 */
#include "Containers/Vectors.h"

#include "Containers/src/ContainerMemory.h"

Vector* Vector::createVector(const VectorStyle& style) {
    if (style == POOL_VECTOR) return new PoolVector();
    return new ReallocVector();
}

void Vector::deleteVector(Vector* vector) { delete vector; }

ForwardIterator* Vector::createIterator() { return createBiDirectionalIterator(); }
