#pragma once

// The document of the single-document window. The game lives in the view; the document holds
// and stores nothing.
class CCorvaneDoc {
public:
    bool OnNewDocument() { return true; }
    void Serialize() {}
};
