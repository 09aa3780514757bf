#pragma once
// The load totals panel of the manifest detail and of the transshipment sub-manifest editor.
class QLabel;

namespace platform::data {
class Dataset;
}

namespace manifests {

// Gives the totals row its display formats and writes the weights and volumes into the label.
void MostraTotaisCarga(platform::data::Dataset& peso, QLabel* label);

} // namespace manifests
