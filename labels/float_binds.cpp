/*
 * Chooses between a typed null and a double when binding a query's float parameter.
 */
#include "labels/float_binds.h"

namespace veska::labels {

void setFloatOuNulo(db::Query& q, const std::string& name, const db::Variant& value) {
    if (value.isNull())
        q.setNull(name, db::FieldType::Float);
    else
        q.setFloat(name, value.toDouble());
}

}  // namespace veska::labels
