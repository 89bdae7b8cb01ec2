// Ends a use of fields.def: forgets the field macros it was read with. No include guard, on purpose.
#undef REAL
#undef INT
#undef TEXT
#undef FLAG
#undef COLOUR
#undef REAL_ARR
#undef INT_ARR
#undef TEXT_ARR
#undef STATE_ARR
#undef FIELD_GROUP
