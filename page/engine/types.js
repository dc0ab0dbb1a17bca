// The records that cross files, as JSDoc typedefs in one place. Modules
// import them by type only (/** @typedef {import('…/types.js').Species}
// Species */); nothing here runs, and nothing imports this file at run
// time.

// ---- elements and formulas ----

/**
 * An element record of the element table.
 * @typedef {object} Element
 * @property {string} s symbol
 * @property {string} n English name, as the page spells it
 * @property {'Metal' | 'Nonmetal' | 'Metalloid'} m class
 * @property {number} Z atomic number
 * @property {number | null} en Pauling electronegativity, null where there is none
 */

/**
 * A parsed formula (BAL.parseSpecies). Every number is exact: the charge
 * and each whole count a safe integer, a count made by a decimal
 * multiplier the double nearest a decimal of at most 15 digits.
 * @typedef {object} Species
 * @property {string} f the formula text without charge and state, multipliers' decimal marks as ","
 * @property {Record<string, number>} counts element symbol → count, in order of first appearance
 * @property {number} charge
 * @property {string} state '', 's', 'l', 'g' or 'aq'
 * @property {true} [e] present, and true, on the electron only
 * @property {string} [name] the common name it was typed as, in an equation (BAL.parseEquation)
 */

// ---- equations ----

/**
 * The two sides of a typed equation (BAL.parseEquation), in the order typed.
 * @typedef {object} Equation
 * @property {Species[]} L reactants
 * @property {Species[]} R products
 * @property {number[]} [typed] the coefficients written, L then R (1 where none was), when any was
 * @property {'→' | '⇌'} arrow the arrow to write: ⇌ for an equilibrium typed (<=>, <->, ⇌, ↔)
 */

/**
 * What BAL.balance returns: the smallest whole coefficients of L then R,
 * or, when the balance is not unique, the dimension of its solutions.
 * @typedef {{ coef: number[], els: string[] } | { multi: true, dim: number, els: string[] }} BalanceResult
 */

/**
 * An exact fraction n/d in lowest terms, d > 0.
 * @typedef {object} Fraction
 * @property {bigint} n
 * @property {bigint} d
 */

/**
 * A species with its whole coefficient.
 * @typedef {object} Term
 * @property {Species} sp
 * @property {number} c
 */

/**
 * The oxidation numbers of one species (BAL.oxNums).
 * @typedef {object} OxidationResult
 * @property {Record<string, number | null>} on element → value (an average where atoms differ), null when not found
 * @property {string[]} how the sentences saying why, in order
 * @property {Record<string, Array<number | null>>} sets element → the values its atoms take
 */

/**
 * One change of oxidation number across an equation (BAL.oxChanges).
 * @typedef {object} OxidationChange
 * @property {string} el
 * @property {number} from
 * @property {number} to
 * @property {'ox' | 'red'} type
 */

/**
 * One balanced half-reaction of the half-reaction method.
 * @typedef {object} HalfReaction
 * @property {'ox' | 'red'} type
 * @property {Term[]} L
 * @property {Term[]} R
 * @property {number} n electrons transferred
 * @property {string[]} sh the steps of its balancing, as HTML
 */

/**
 * One step of the half-reaction method as the view shows it: a title and
 * either one HTML text or a list of them.
 * @typedef {{ t: string, h: string } | { t: string, list: string[] }} RedoxStep
 */

/**
 * What BAL.halfMethod returns.
 * @typedef {object} RedoxResult
 * @property {Term[]} L
 * @property {Term[]} R
 * @property {RedoxStep[]} steps
 * @property {HalfReaction} ox
 * @property {HalfReaction} red
 */

/**
 * What BAL.redox returns: the method an equation is taught with, its
 * final equation, and what is oxidised and reduced, per atom.
 * @typedef {object} TeachResult
 * @property {'half' | 'ionic' | 'oxnum'} method
 * @property {'acidic' | 'basic' | null} medium only where H⁺, OH⁻ or water are added
 * @property {Term[]} L
 * @property {Term[]} R
 * @property {{ L: Term[], R: Term[] } | null} net the net ionic equation of the ionic route
 * @property {RedoxStep[]} steps
 * @property {OxidationChange[]} changes
 * @property {'disproportionation' | 'comproportionation' | null} kind
 */

// ---- single-centre Lewis structures ----

/**
 * An outer atom of a single-centre structure.
 * @typedef {object} Terminal
 * @property {string} el
 * @property {boolean} oh an O–H group: this O carries an H, which is not a terminal of its own
 * @property {number} bo bond order to the central atom
 * @property {number} lp lone pairs
 */

/**
 * A single-centre Lewis structure.
 * @typedef {object} Structure
 * @property {string} central
 * @property {number} cLP the central atom's lone pairs
 * @property {0 | 1} odd 1 when the central atom holds an unpaired electron
 * @property {Terminal[]} T the terminals, O–H groups first
 * @property {number} [res] resonance count: equivalent structures differing only in
 *   where the multiple bonds are; on every structure LEW.build returns
 */

/**
 * The figures of a structure (BuildResult.info).
 * @typedef {object} StructureInfo
 * @property {number} fcC formal charge of the central atom
 * @property {number[]} fcT formal charge of each terminal
 * @property {number} cElectrons electrons around the central atom
 * @property {number} domains electron domains around the central atom (an unpaired electron counts as one)
 * @property {number} bp bonded atoms
 * @property {number} lp the central atom's lone pairs
 * @property {number} res resonance count
 */

/**
 * What the derivation's sentences rest on.
 * @typedef {object} BuildNotes
 * @property {'pair' | 'element' | 'least' | 'once'} pick how the central atom was chosen
 * @property {null | 'radical' | 'stable' | 'reactive'} few why the centre has fewer than 8 electrons, if it has
 * @property {boolean} outerFull every outer atom has its full shell
 * @property {string} [extra] a note on what other models say of this species
 */

/**
 * What LEW.build returns.
 * @typedef {object} BuildResult
 * @property {number} total valence electrons
 * @property {string} central
 * @property {Structure} octet the octet structure
 * @property {Structure | null} fcmin the expanded-octet structure with smaller formal charges, if any
 * @property {(s: Structure) => StructureInfo} info
 * @property {Readonly<Record<string, number>>} VE the valence-electron table
 * @property {boolean} odd the species has an odd number of electrons
 * @property {number} charge
 * @property {BuildNotes} notes
 */

// ---- structure graphs and several-centre structures ----

/**
 * An atom of a structure graph.
 * @typedef {object} GraphAtom
 * @property {string} el
 * @property {number} lp lone pairs
 * @property {0 | 1} odd
 * @property {number} fc formal charge
 */

/**
 * A bond of a structure graph, between atoms a and b (indices).
 * @typedef {object} GraphBond
 * @property {number} a
 * @property {number} b
 * @property {number} order
 */

/**
 * The graph every drawing and description is made from (LEW.graph).
 * @typedef {object} StructureGraph
 * @property {GraphAtom[]} atoms
 * @property {GraphBond[]} bonds
 * @property {number} charge
 */

/**
 * The resonance hybrid of a set of forms (LEW.hybrid): bonds with their
 * average order and its text ("1⅓"), atoms with their average formal
 * charge and its text ("−⅔") and no lone pairs, and the hybrid in words.
 * @typedef {object} Hybrid
 * @property {{ el: string, lp: 0, odd: 0, fc: number, fcText: string }[]} atoms
 * @property {{ a: number, b: number, order: number, text: string }[]} bonds
 * @property {number} charge
 * @property {string} words
 */

/**
 * What LEW.buildMolecule returns: a structure graph and what the view says of it.
 * @typedef {object} MoleculeResult
 * @property {GraphAtom[]} atoms
 * @property {GraphBond[]} bonds
 * @property {number} charge
 * @property {number} resonance equivalent structures
 * @property {string} note skeletons passed over, the textbook default
 * @property {number} total valence electrons
 * @property {Record<string, number>} counts
 * @property {string} skeleton why the skeleton was chosen
 * @property {{ atoms: GraphAtom[], bonds: GraphBond[], resonance: number } | null} expanded
 *   the expanded-octet alternative, if any
 */

/**
 * Which atoms are bonded, before electrons are placed: atoms by symbol,
 * edges [a, b, order] with order 0 where nothing fixes it.
 * @typedef {object} Skeleton
 * @property {string[]} atoms
 * @property {Array<[number, number, number]>} edges
 */

/**
 * The electrons placed on a skeleton, indexed as its atoms and edges.
 * @typedef {object} Placement
 * @property {number[]} order bond orders
 * @property {number[]} lp lone pairs
 * @property {number} odd the atom with the unpaired electron, -1 for none
 * @property {number[]} fc formal charges
 * @property {number} score formal-charge score (lower is better)
 * @property {number} ties placements tied with this one (itself included)
 */

// ---- the builder's whole answer (LEW.structure) ----

/**
 * One resonance form: the atoms and bonds of a structure graph.
 * @typedef {object} Form
 * @property {GraphAtom[]} atoms
// ---- practice ----

/**
 * A student's Lewis structure: atoms and bonds as in a StructureGraph;
 * a bond of order 0 is no bond, and an atom's fc is the formal charge the
 * student entered (null or left out where none was).
 * @typedef {object} Drawing
 * @property {Array<{ el: string, lp: number, odd: 0 | 1, fc?: number | null }>} atoms
 * @property {GraphBond[]} bonds
 */

/**
 * Bonds whose order changes between resonance forms, by kind.
 * @typedef {object} Exchanged
 * @property {string} kind the two elements, "N–O"
 * @property {number} n how many bonds of the kind change
 * @property {number} low least order such a bond takes
 * @property {number} high greatest order
 */

/**
 * A line asking whether a common ion was meant, for a neutral formula typed
 * without its charge.
 * @typedef {object} IonHint
 * @property {string} f the ion's formula, "NH4"
 * @property {number} charge
 * @property {string} typed how to type it, "NH4^+"
 * @property {string} ion the ion in Unicode, "NH₄⁺"
 * @property {string} text "Did you mean the ion NH₄⁺ (type NH4^+)?"
 */

/**
 * The expanded-octet alternative of a molecule record.
 * @typedef {object} AltRecord
 * @property {GraphAtom[]} atoms
 * @property {GraphBond[]} bonds
 * @property {number} charge
 * @property {number} resonance
 * @property {Form[]} forms
 * @property {boolean} equivalent
 * @property {Exchanged[]} exchanged
 * @property {'octet' | 'expanded' | 'incomplete' | 'odd'} heading
 * @property {string} resonanceNote
 * @property {string} note the one sentence on the octet-or-expanded debate
 */

/**
 * What a single-centre structure's derivation is worded from.
 * @typedef {object} SingleData
 * @property {string} central
 * @property {Structure} octet the structure drawn, in the single-centre form
 * @property {StructureInfo} info its figures
 * @property {Structure | null} fcmin the expanded-octet alternative in that form
 * @property {StructureInfo | null} fcminInfo
 * @property {BuildNotes | { pick: 'oh', few: null, outerFull: true }} notes how the centre was chosen ('oh': the O of an O–H group, as in HOCl)
 * @property {boolean} duet the centre is a period-1 atom with its full shell of 2
 * @property {ShapeResult | null} shape
 * @property {boolean} model the hybridisation uses d orbitals, given as the textbook model only
 * @property {number} period the centre's period
 */

/**
 * A molecule or ion drawn by LEW.structure.
 * @typedef {object} MoleculeRecord
 * @property {'molecule'} kind
 * @property {GraphAtom[]} atoms
 * @property {GraphBond[]} bonds
 * @property {number} charge
 * @property {number} total valence electrons
 * @property {number} resonance how many resonance forms
 * @property {Form[]} forms every resonance form, the drawn one first
 * @property {string} note the notes as one text
 * @property {AltRecord | null} alt the expanded-octet alternative
 * @property {number | null} centre index of the one central atom; null for none or several
 * @property {'octet' | 'expanded' | 'incomplete' | 'odd'} heading what the structure's heading names
 * @property {boolean} equivalent the forms are the same structure up to symmetry
 * @property {Exchanged[]} exchanged
 * @property {Array<{ lead: string, text: string }>} notes the engine's sentences on the structure
 * @property {Record<string, number>} counts
 * @property {{ terms: Array<{ el: string, n: number, ve: number }>, sum: number }} valence
 * @property {number[]} electrons electrons around each atom
 * @property {string} skeleton why a several-centre skeleton was chosen; '' for one centre
 * @property {SingleData | null} single the single-centre data, null for several centres
 * @property {IonHint | null} hint
 * @property {Centre[]} centres the shape at every atom with two or more neighbours (LEW.centres)
 * @property {boolean | null} polar whether the molecule or ion is polar; null when the formula does not fix it
 * @property {string} polarWhy the reason, in one sentence
 */

/**
 * An ionic compound, or a metal ion alone, drawn by LEW.structure.
 * @typedef {object} IonicRecord
 * @property {'ionic'} kind
 * @property {boolean} compound
 * @property {Ion[]} ions
 * @property {string | null} name the compound's name (IonicResult.name)
 * @property {string} note
 */

/**
 * What LEW.structure returns.
 * @typedef {MoleculeRecord | IonicRecord} LewisRecord
 * A structure a drawing is graded against: a structure graph, marked
 * `expanded` when it is the expanded-octet alternative.
 * @typedef {object} GradeAnswer
 * @property {GraphAtom[]} atoms
 * @property {GraphBond[]} bonds
 * @property {number} charge
 * @property {boolean} expanded
 */

/**
 * One fault of a drawing, with the atoms (indices) it concerns.
 * @typedef {object} GradeError
 * @property {'atoms' | 'total' | 'skeleton' | 'hbond' | 'over' | 'short' | 'fc' | 'octet' | 'odd' | 'best'} kind
 * @property {number[]} atoms
 * @property {string} text
 */

/**
 * What LEW.grade returns: ok, or the faults in the order a teacher checks them.
 * @typedef {object} GradeResult
 * @property {boolean} ok
 * @property {GradeError[]} errors
 */

/**
 * What LEW.tally returns for a drawing.
 * @typedef {object} Tally
 * @property {number} placed valence electrons placed
 * @property {number[]} electrons electrons around each atom
 * @property {number[]} bonds bonds of each atom (orders above 0)
 * @property {number[]} charges the formal charge each atom's electrons give
 * @property {number[][]} links the atoms bonded to each atom
 */

/**
 * What LEW.task returns: the skeleton a formula's structure is drawn on.
 * @typedef {object} PracticeTask
 * @property {Array<{ el: string, x: number, y: number }>} atoms positions in the drawing's units
 * @property {Array<{ a: number, b: number }>} bonds
 * @property {Record<string, number>} counts
 * @property {number} charge
 * @property {number} total valence electrons
 * @property {number | null} centre the one central atom, null for two atoms or several centres
 * @property {boolean} pick the student picks the central atom
 * @property {boolean} expanded the builder also draws an expanded-octet structure
 */

// ---- ionic compounds and shapes ----

/**
 * One kind of ion of an ionic compound.
 * @typedef {object} Ion
 * @property {string} f formula without charge ("SO4", "Fe", "CH3COO")
 * @property {string} text formula and charge in Unicode ("SO₄²⁻")
 * @property {number} charge
 * @property {number} n how many
 * @property {'metal' | 'monatomic' | 'polyatomic'} kind
 * @property {string} name "sulfate", "chloride", "iron(III)"
 * @property {number[] | null} charges a metal cation's possible charges ([2, 3] for Fe)
 * @property {number | null} ve valence electrons of the neutral atom of a monatomic ion,
 *   null for a d-block cation
 * @property {string | null} noble the noble gas whose arrangement a monatomic ion has
 * @property {number | null} lp lone pairs drawn on a monatomic ion or cation (Sn²⁺ keeps 1)
 * @property {boolean} d a d-block cation, whose remaining electrons are d electrons, not drawn
 * @property {BuildResult | null} build the single-centre builder's structure of the ion
 * @property {MoleculeResult | null} mol the several-centre builder's structure (acetate)
 * @property {StructureGraph | null} graph the ion's structure graph; null where none is drawn
 * @property {string | null} note why no dot structure is drawn (MnO₄⁻), else null
 */

/**
 * What LEW.ionic returns for an ionic species.
 * @typedef {object} IonicResult
 * @property {boolean} compound false for a lone metal ion
 * @property {Ion[]} ions cations first
 * @property {string | null} name the compound's name when it has one kind of cation
 *   and one of anion ("iron(III) chloride"), else null
 */

/**
 * A row of LEW.SHAPES.
 * @typedef {object} ShapeRow
 * @property {number} domains
 * @property {number} bonded
 * @property {number} lone
 * @property {string} axe
 * @property {string} electron electron-domain geometry
 * @property {string} shape
 * @property {string} angle
 * @property {string} hyb
 * @property {string} ex example formula as typed
 * @property {string} measured the example's measured angle, '' where none is quoted
 * @property {boolean} even equal outer atoms make every bond dipole cancel
 * @property {ReadonlyArray<readonly [string, number, number]>} at the sketch's domains
 */

/**
 * What LEW.shapeOf returns.
 * @typedef {object} ShapeResult
 * @property {ShapeRow} row
 * @property {string} angle
 * @property {boolean | null} polar
 */

/**
 * One question of LEW.quiz or LEW.quizQuestion.
 * @typedef {object} Question
 * @property {string} kind the kind's id ('valence', 'shape', 'electrons', …)
 * @property {'lewis' | 'shapes' | 'equations'} topic
 * @property {number} level 1 to 3; a quiz's levels never fall
 * @property {string} text the species or equation asked about, as typed
 * @property {'build' | 'eq'} tab the view that opens text: the builder or the Equations view
 * @property {string} q the question as markup
 * @property {string[]} o the options as text, distinct; none for a Draw-it question ('draw')
 * @property {string} a the answer, one of o; for a Draw-it question the species, whose drawing LEW.grade marks
 * @property {string} why the explanation as text, its arithmetic written out
 */

/**
 * What LEW.quiz returns: the same seed and topic always give the same quiz.
 * @typedef {object} Quiz
 * @property {number} seed
 * @property {'all' | 'lewis' | 'shapes' | 'equations'} topic
 * @property {Question[]} questions ten, no species or equation twice
 * The VSEPR shape at one atom with two or more bonded atoms (LEW.centres);
 * geometry, shape and hyb are null where the shapes table names no shape.
 * @typedef {object} Centre
 * @property {number} atom index into the graph's atoms
 * @property {number} domains electron domains
 * @property {number} bonded bonded atoms
 * @property {number} lone lone domains: lone pairs and an unpaired electron
 * @property {string} axe AXₘEₙ
 * @property {string | null} geometry electron-domain geometry
 * @property {string | null} shape
 * @property {string} angle ideal or measured angle as the table words it, '' where none is given
 * @property {string | null} hyb hybridisation, as the textbook model gives it
 */

/**
 * A ball-and-stick model (LEW.model): positions in ångström, centred on
 * the origin; lone holds a lobe per lone pair (e 2) or unpaired electron
 * (e 1) of each atom with two or more bonded atoms.
 * @typedef {object} Model
 * @property {{ el: string, x: number, y: number, z: number, approx?: true }[]} atoms
 *   approx marks a centre drawn with its row's textbook lone-pair squeeze
 *   (NH₃'s 107°) although this species' angles differ: its angles are only
 *   "less than" the ideal ones
 * @property {GraphBond[]} bonds
 * @property {{ atom: number, x: number, y: number, z: number, e: number }[]} lone
 */

/**
 * A structure's polarity (LEW.polarity): polar is null where the formula
 * does not fix the arrangement it depends on.
 * @typedef {object} Polarity
 * @property {boolean | null} polar
 * @property {string} why one sentence
 * @property {{ a: number, b: number, dEN: number | null, kind: 'nonpolar' | 'polar' | 'ionic' | 'unknown' }[]} bonds
 * @property {string[]} partial each atom's partial charge: 'δ+', 'δ−' or ''
 * @property {string} unmarked why no partial charge is marked, when none is; else ''
 */

export {};
